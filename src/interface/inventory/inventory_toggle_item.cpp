/*
 * Toggles the inventory from a toolbar button and animates the change. A press, a loss of
 * selection or CloseWithCompletion all go through SetInventoryOpen, which switches the panel,
 * notes the starting pose and starts the clock; Tick then calls Animate until both phases are
 * over. On shutting, the icon is refreshed from the inventory's current pick, and a waiting
 * completion runs when the animation ends.
 */
#include "interface/inventory/inventory_toggle_item.h"

#include "engine/scene/time.h"
#include "interface/gui/gui_manager.h"
#include "interface/gui/toolbar/gui_toolbar.h"
#include "interface/inventory/inventory.h"
#include "interface/inventory/inventory_item.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/simply_audio.h"
#include "world/effects/particle_hub.h"
#include "world/jellies.h"

namespace kelmo {
namespace {

// Opening shrinks the icons and then turns the button over; shutting does it the other way round.
constexpr float kFlipDuration = 0.22f;
constexpr float kScaleDuration = 0.11f;
constexpr float kIconScale = 0.8f;

}  // namespace

void InventoryToggleItem::Setup() {
  GuiItem::Setup();
  button_ = Receiver().AddGesture<PanGesture>();
  startRotation_ = FlipButtonTransform->Rotation();
  JellyItem->SetHidden(true);
  ObjectItem->SetHidden(true);
}

void InventoryToggleItem::Tick() {
  if (button_->PullPressed()) {
    // The sound is chosen before the state changes: an open inventory is about to be shut.
    Jellies::Audio().PlayEffect(inventoryOpen_ ? Jellies::Sounds().CloseInventory : Jellies::Sounds().OpenInventory);
    SetInventoryOpen(!inventoryOpen_);
    Toolbar->SelectItem(this);
  }
  if (animatingInventory_) Animate();
}

void InventoryToggleItem::SetInventoryOpen(bool open) {
  // Asking for the present state returns here, so a repeated call does not restart the animation
  // or shift the character bar again.
  if (std::exchange(inventoryOpen_, open) == open) return;
  GetInventory().SetActive(open, false);
  Jellies::GuiManager().ShiftCharacterBar(open);

  selectionChangedTime_ = Time::Now();
  // Starting from the current turn and scale, not from a fixed pose, lets a change of direction
  // halfway through go on without a jump.
  startRotation_ = FlipButtonTransform->Rotation();
  startScale_ = PlusTransform->LocalScale().x;
  animatingInventory_ = true;
  // Opening keeps the old icon so that it can shrink away; shutting swaps it while the button
  // turns, before the icon is shown.
  if (!open) UpdateSelectedIcon();
}

void InventoryToggleItem::Animate() {
  const bool open = inventoryOpen_;
  const float time = Time::Now() - selectionChangedTime_;
  // The later phase has the earlier one's length taken off its time. Opening at 0.165 s, the turn
  // is at (0.165 - 0.11) / 0.22 = 0.25. Shutting at 0.275 s, the icons are at (0.275 - 0.22) /
  // 0.11 = 0.5 of their growth.
  const float flip = (open ? time - kScaleDuration : time) / kFlipDuration;
  FlipButtonTransform->SetRotation(Lerp(startRotation_, Euler(0, open ? 0 : 180, 0), flip));

  const float scale = Lerp(startScale_, open ? 0.f : 1.f, (open ? time : time - kFlipDuration) / kScaleDuration);
  PlusTransform->SetLocalScale(scale);
  SelectionMissingIcon->SetLocalScale(scale);
  if (selectedIcon_) {
    // Hidden whenever the button's turn is under way: after the shrinking when opening, until the
    // turn is over when shutting.
    selectedIcon_->SetHidden(open ? time > kScaleDuration : time <= kFlipDuration);
    selectedIcon_->SetTargetScale(scale * kIconScale);
  }
  if (time > kFlipDuration + kScaleDuration) FinishAnimation();
}

void InventoryToggleItem::FinishAnimation() {
  animatingInventory_ = false;
  // The completion is taken out of the member before it is called, so it runs once and may itself
  // ask for another close.
  if (const auto completion = std::exchange(deselectCompletion_, nullptr)) completion();
}

// A jelly takes precedence over an object. The chosen icon is left hidden for Animate to reveal,
// and the block plate also serves when nothing is picked.
void InventoryToggleItem::UpdateSelectedIcon() {
  if (selectedIcon_) selectedIcon_->SetHidden(true);
  selectedIcon_ = nullptr;
  if (GetCompoundType() != CompoundType::None) {
    JellyItem->SetType(GetCompoundType());
    selectedIcon_ = JellyItem;
  } else if (GetObjectType() != JObjectType::None) {
    ObjectItem->SetType(GetObjectType());
    selectedIcon_ = ObjectItem;
  }
  SelectionMissingIcon->SetActive(!selectedIcon_);
  BackgroundPlate_Object->SetActive(selectedIcon_ == ObjectItem);
  BackgroundPlate_Block->SetActive(selectedIcon_ != ObjectItem);
}

void InventoryToggleItem::SetSelected(bool selected) {
  GuiItem::SetSelected(selected);
  if (!selected) SetInventoryOpen(false);
}

void InventoryToggleItem::CloseWithCompletion(std::function<void()> completion) {
  SetInventoryOpen(false);
  deselectCompletion_ = std::move(completion);
  // If it was already shut and at rest, no animation will come to run the completion, so it runs
  // right away. Otherwise it waits for the end of the animation.
  if (!animatingInventory_) FinishAnimation();
}

void InventoryToggleItem::PlayNewItemEffect() const {
  Jellies::Particles().FireEffect(Jellies::Particles().NewInventoryItem, Object().Position());
}

CompoundType InventoryToggleItem::GetCompoundType() const { return GetInventory().GetCompoundType(); }

JObjectType InventoryToggleItem::GetObjectType() const { return GetInventory().GetObjectType(); }

Inventory& InventoryToggleItem::GetInventory() const { return *Toolbar->Inventory; }

}  // namespace kelmo
