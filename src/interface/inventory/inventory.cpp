/*
 * Slides the inventory panel in and out and keeps track of the picked item. SetActive only sets a
 * target; Tick eases the panel there and hides the list once it has arrived shut. New items are
 * routed through ListFor to the list of their category's tab, after which the tabs are laid out
 * again. The selected item answers for the jelly or object type that callers ask for.
 */
#include "interface/inventory/inventory.h"

#include "characters/objects/jobject_blueprint.h"
#include "characters/objects/jobject_hub.h"
#include "engine/io/log.h"
#include "engine/scene/time.h"
#include "framework/values/rect_extensions.h"
#include "interface/gui/gui_manager.h"
#include "interface/inventory/inventory_list.h"
#include "interface/inventory/inventory_manager.h"
#include "interface/inventory/inventory_tabs.h"
#include "interface/layout/gui_notch_positioner.h"
#include "interface/tools/draw_item.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/simply_audio.h"
#include "world/jellies.h"

namespace kelmo {
namespace {

constexpr float kMarkerDegreesPerSecond = -50;
constexpr Vector3 kMarkerOnItem{0, 0, 0.25f};

}  // namespace

void Inventory::LateSetup() {
  InventoryTabs->PreInventorySetup(*this);
  // SetActive changes only the target's x, so y and z must be taken from the panel's starting
  // place first.
  targetPosition_ = Object().Position();
  ActiveX += Jellies::GuiNotchPositioner().GetOffsetRight();
  SetActive(false, true);

  const InventoryManager& owned = Jellies::InventoryManager();
  for (const JellyType type : owned.JellyTypes) AddInventoryItem(type);
  for (const JObjectType type : owned.JObjectTypes) AddInventoryItem(type);
  UpdatePatternedItems(owned.PatternJellies.AllValuesAsList());
  InventoryTabs->PostInventorySetup();
}

void Inventory::Tick() {
  // Ends within about 0.03 units of the target. Hiding waits for that, so the list stays visible
  // while it slides out.
  if (LengthSquared(Object().Position() - targetPosition_) > 0.001f)
    Object().SetPosition(Lerp(Object().Position(), targetPosition_, 8 * Time::Delta()));
  else if (!active_ && !hidden_)
    SetHidden(true);

  if (hidden_) return;
  // The angle comes from the clock, not from a running sum: after 2 seconds it is -100 degrees.
  // The Slerp lets the marker catch up smoothly.
  const Quaternion spin = Euler(0, 180, kMarkerDegreesPerSecond * Time::Now());
  ActiveMarker->SetRotation(Slerp(ActiveMarker->Rotation(), spin, 5 * Time::Delta()));
}

void Inventory::SetActive(bool active, bool immediate) {
  active_ = active;
  targetPosition_.x = active ? ActiveX : InactiveX;
  if (immediate) Object().SetPosition(targetPosition_);
  // Shown even when shutting, since the way out has to be seen; Tick hides it on arrival.
  SetHidden(false);
}

void Inventory::SetHidden(bool hidden) {
  hidden_ = hidden;
  if (InventoryList* list = InventoryTabs->GetListForSelectedTab()) list->SetActive(!hidden);
}

// Tapping the selected item again is silent, and so is a drag, because TakePan plays its own
// pick-up sound. Picking an object leaves the drawing type as it was.
void Inventory::SetSelectedInventoryItem(InventoryItem* item, bool selectByDragging) {
  const bool changed = item != selectedInventoryItem_;
  selectedInventoryItem_ = item;
  ActiveMarker->SetActive(item != nullptr);
  // Without an item the marker returns to the panel, so it does not stay attached to one that is
  // about to be destroyed.
  ActiveMarker->SetParent(item ? &item->Object() : &Object());
  if (!item) return;
  ActiveMarker->SetLocalPosition(kMarkerOnItem);

  const bool isJelly = GetCompoundType() != CompoundType::None;
  if (isJelly) Jellies::GuiManager().DrawItem->SetDrawCompoundType(GetCompoundType());
  if (changed && !selectByDragging)
    Jellies::Audio().PlayEffect(isJelly ? Jellies::Sounds().JellyWakeUp : Jellies::Sounds().SelectItemInInventory);
}

CompoundType Inventory::GetCompoundType() const {
  return selectedInventoryItem_ ? selectedInventoryItem_->GetCompoundType() : CompoundType::None;
}

JObjectType Inventory::GetObjectType() const {
  return selectedInventoryItem_ ? selectedInventoryItem_->GetObjectType() : JObjectType::None;
}

void Inventory::AddInventoryItem(JellyType type) {
  if (!CompoundType(type).IsValid()) return Log::Warning("Could not find blueprint for type {}", ToString(type));
  ListFor(InventoryCategory::Kelmo).AddInventoryItem(CompoundType(type));
  InventoryTabs->Layout();
}

void Inventory::AddInventoryItem(JObjectType type) {
  const JObjectBlueprint* blueprint = Jellies::JObjects().BlueprintForType(type);
  if (!blueprint) return;
  ListFor(blueprint->InventoryCategory).AddInventoryItem(type);
  InventoryTabs->Layout();
}

// Takes the full set of patterns, not an addition: items whose pattern is absent from it are
// removed.
void Inventory::UpdatePatternedItems(std::vector<CompoundType> patterns) {
  ListFor(InventoryCategory::PatternedKelmo).UpdatePatternedItems(std::move(patterns));
  InventoryTabs->Layout();
}

InventoryList& Inventory::ListFor(InventoryCategory category) const {
  return *InventoryTabs->GetTabForCategory(category).List;
}

bool Inventory::HitTest(Vector2 guiCameraPosition) const {
  // A panel that is still sliding shut counts as hit until it is hidden.
  if (hidden_) return false;
  return RectExtensions::HitTest(InventoryTabs->GetBounds(), guiCameraPosition) ||
         RectExtensions::HitTest(InventoryTabs->GetCurrentListBounds(), guiCameraPosition);
}

}  // namespace kelmo
