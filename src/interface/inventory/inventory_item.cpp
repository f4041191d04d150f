/*
 * Implements the inventory's places, which ease towards their slots and hold a jelly or an object
 * on show. On each visible tick an item slides, then puts what it shows back on itself unless a
 * finger has it. A list asks for PanOffsetFromPan at the press and passes that offset to TakePan
 * once the drag leaves the list.
 */
#include "interface/inventory/inventory_item.h"

#include "characters/objects/jelly_object.h"
#include "characters/objects/jobject_hub.h"
#include "characters/objects/jobject_input.h"
#include "characters/objects/jobject_view.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/time.h"
#include "interface/layout/gui_notch_positioner.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/simply_audio.h"
#include "world/camera/game_camera.h"
#include "world/groups/jelly_group_controller.h"
#include "world/jellies.h"

namespace kelmo {
namespace {

constexpr float kJellyDepth = 0.25f;
constexpr float kNotchShare = 0.3f;

}  // namespace

Bounds InventoryItem::Bounds() const { return Object().Get<MeshRenderer>()->WorldBounds(); }

void InventoryItem::SetLocalPosition(Vector3 position) {
  position.x += kNotchShare * Jellies::GuiNotchPositioner().GetOffsetRight();
  targetLocalPosition_ = position;
  // A new item would otherwise fly in from wherever it was created, and a hidden one does not
  // slide. The exchange stands first so that the flag is set in either case.
  if (!std::exchange(initialPositionSet_, true) || IsHidden()) Object().SetLocalPosition(position);
}

void InventoryItem::Slide() {
  if (!initialPositionSet_) return;
  Vector3 position = Object().LocalPosition();
  // Only x and y are compared, because z is deliberately 1 off during the slide; the last step
  // restores it.
  if (LengthSquared(Vector2(position - targetLocalPosition_)) > 0.0001f) {
    position = Lerp(position, targetLocalPosition_, 5 * Time::Delta());
    position.z = targetLocalPosition_.z + 1;  // Behind the items that are at rest.
  } else {
    position = targetLocalPosition_;
  }
  Object().SetLocalPosition(position);
}

Vector2 InventoryItem::OffsetFromPress(Vector2 guiPosition, const PanGesture& pan) {
  const GameCamera& camera = *GameCamera::Instance();
  // Dividing by the zoom level makes the offset hold at zoom 1: 3 world units at level 1.5 become
  // 2.
  return (camera.PositionFromGuiCamera(guiPosition) - pan.PullPanStartPositions()) / camera.ZoomLevel();
}

void InventoryJellyItem::Deinit() {
  prepareDestroy_ = true;
  SetHidden(true);
}

void InventoryJellyItem::SetHidden(bool hidden) {
  InventoryItem::SetHidden(hidden);
  jelly_.SetHidden(hidden);
}

Vector2 InventoryJellyItem::PanOffsetFromPan(const PanGesture& pan) {
  // Half the size is taken off to get from the centre to the group's corner: a 2 by 2 group on an
  // item at (5, 1) gives (4, 0).
  return OffsetFromPress(Vector2(Object().Position()) - jelly_.Group().Size() / 2.f, pan);
}

void InventoryJellyItem::TakePan(std::shared_ptr<PanGesture> pan, Vector2 offset) {
  Jellies::Audio().PlayEffect(Jellies::Sounds().PickUpJellyFromInventory);
  jelly_.Lift(std::move(pan));
  jelly_.Group().SetPanOffset(offset);
}

void InventoryJellyItem::Tick() {
  // After Deinit the item lives on, hidden, until the finger lets its jelly go.
  if (prepareDestroy_ && !IsDragged()) {
    jelly_.Discard();
    Object().Destroy();
  } else if (!IsHidden()) {
    Slide();
    jelly_.Rest(Object().Position() + kJellyDepth * kForward, TargetScale());
  }
}

void InventoryObjectItem::SetType(JObjectType type) {
  // The type is stored first, even if nothing has been made yet. An object of the old type is
  // unloaded, and ShownObject makes the new one when it is next needed.
  if (std::exchange(type_, type) == type || !jellyObject_) return;
  std::exchange(jellyObject_, nullptr)->UnloadView();
}

void InventoryObjectItem::SetHidden(bool hidden) {
  InventoryItem::SetHidden(hidden);
  // A dragged object stays visible; OnObjectRelease applies the hidden state afterwards.
  if (jellyObject_ && !dragged_) jellyObject_->CurrentView()->Object().SetActive(!hidden);
}

Vector2 InventoryObjectItem::PanOffsetFromPan(const PanGesture& pan) {
  return OffsetFromPress(Object().Position(), pan);
}

void InventoryObjectItem::TakePan(std::shared_ptr<PanGesture> pan, Vector2 offset) {
  Jellies::Audio().PlayEffect(Jellies::Sounds().PickUpItemFromInventory);
  dragged_ = true;
  JObjectInput& input = ShownObject().CurrentView()->Input;
  input.TakePan(std::move(pan));
  // Negated, as this offset runs from the object to the finger.
  input.PanOffset = -offset;
}

void InventoryObjectItem::Tick() {
  if (IsHidden()) return;
  Slide();
  if (!dragged_) Rest();
}

JellyObject& InventoryObjectItem::ShownObject() {
  if (!jellyObject_) {
    // The type must have a blueprint, since the pointer is not checked here.
    jellyObject_ = std::make_shared<JellyObject>(*Jellies::JObjects().BlueprintForType(type_), true);
    jellyObject_->LoadView();
    jellyObject_->CurrentView()->OnRelease = [this](JObjectView& view) {
      // Once the object has been given away, its later releases no longer match and are ignored.
      if (view.RootObject() == jellyObject_.get()) OnObjectRelease();
    };
  }
  return *jellyObject_;
}

void InventoryObjectItem::Rest() {
  JellyObject& object = ShownObject();
  // Takes the object's origin to its middle. With a width of 2 and a collider centre at y 0.5, an
  // item at (5, 3) puts the object at (4, 2.5).
  const Vector2 toCenter(object.Blueprint()->Size.x / 2, object.Collider().LocalBounds().Center().y);
  object.GuiZPos = Object().Position().z;
  object.CurrentView()->SetScale(TargetScale());
  object.Collider().SetPosition(Vector2(Object().Position()) - toCenter);
}

void InventoryObjectItem::OnObjectRelease() {
  // Cleared before SetHidden, which skips a dragged object. One that was not dropped in the world
  // goes back to the item at the next visible tick.
  dragged_ = false;
  jellyObject_->CurrentView()->Input.ReleasePan();
  // Dropped in the world, it is the realm's from now on.
  if (jellyObject_->InGameCamera()) jellyObject_.reset();
  SetHidden(IsHidden());
}

}  // namespace kelmo
