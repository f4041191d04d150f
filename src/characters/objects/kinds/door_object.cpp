/*
 * Takes the camera, and the characters in the doorway, from one realm to the other. While a
 * character stands in a resting door, Tick counts up to a popup borrowed from the pool; its button
 * and a tap on the door both lead to SwitchRealm. That clears the room behind, sets the leaf
 * swinging and hands over a callback that moves the characters.
 */
#include "characters/objects/kinds/door_object.h"

#include "characters/character/jcharacter_controller.h"
#include "characters/collision/collision_system.h"
#include "characters/objects/jelly_object.h"
#include "characters/objects/kinds/door_popup.h"
#include "engine/scene/time.h"
#include "framework/pools/object_pool.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/simply_audio.h"
#include "world/jellies.h"
#include "world/jelly/jelly_manager.h"
#include "world/model/realm.h"
#include "world/model/section_default.h"
#include "world/model/world.h"

namespace kelmo {
namespace {

// In seconds of unbroken contact: the count starts again at 0 as soon as nobody is in the doorway.
constexpr float kPopupDelay = 0.12f;
constexpr Vector2 kPopupOffset{0, 2};
constexpr float kSwingRate = 4;
constexpr float kOpenAngle = -90;

// The inside begins as solid wall. What the player has built there stays.
void ClearRoom(Realm& inside, Vector2i door) {
  // With the door at (10, 4) this covers x from 8 to 12 and y from 4 to 7, which is 20 cells.
  for (int y = 0; y <= DoorObject::RoomSize + 1; ++y) {
    for (int x = -DoorObject::RoomSize; x <= DoorObject::RoomSize; ++x) {
      const Vector2 cell = (door + Vector2i(x, y)).ToVector2();
      const std::optional<Jelly> jelly = inside.JellyManager().JellyAtPosition(cell);
      if (jelly && jelly->CompoundType == InsideBaseJellyCompundType) {
        inside.JellyManager().RemoveJellyAtPosition(cell, JellyAnimationFlag::REMOVE_AS_PICKED_UP, /*playSound=*/false);
      }
    }
  }
}

void TeleportCharacters(const Rect& doorway, int realmId, Vector2 arrival) {
  Jellies::CollisionSystem().VisitCollidersWithinRect(doorway, CollisionLayer::Characters, [&](ICollider& collider) {
    if (auto* character = collider.OwnerAs<JCharacterController>()) {
      character->MoveToRealm(realmId);
      collider.SetPosition(arrival);
    }
  });
}

}  // namespace

void DoorObject::Setup() { doorOrgRot_ = Door->Euler(); }

void DoorObject::Tick() {
  JObjectView::Tick();
  // OnDeleteObject has given the popup back by now, and UpdatePopup could borrow another for a
  // door that is going.
  if (isDeleted_) return;
  if (!InGameCamera()) {
    popupTimer_ = 0;
    return;
  }
  UpdatePopup();
  if (openingDoor_) {
    // Covers a share of the angle that is left: at 60 frames a second the leaf goes to -6 degrees,
    // then to about -11.6, slowing down towards -90.
    swing_ = Lerp(swing_, kOpenAngle, Time::Delta() * kSwingRate);
    Door->SetEuler(doorOrgRot_ + kUp * swing_);
  }
}

void DoorObject::UpdatePopup() {
  if (IsMoving() || openingDoor_ || !Jellies::Instance()->CanSwitchRealm() ||
      !Jellies::CollisionSystem().HitTest(RootObject()->Collider().Bounds(), CollisionLayer::Characters)) {
    HidePopup();
    popupTimer_ = 0;
    return;
  }
  popupTimer_ += Time::Delta();
  if (!popup_ && popupTimer_ > kPopupDelay) {
    // By the collider, as the view may still be growing.
    popup_ = Jellies::ObjectPool().AcquireDoorPopup();
    popup_->Show(*this, RootObject()->Collider().Position() + Vector2(offset) + kPopupOffset);
  }
}

void DoorObject::HidePopup() {
  // OnDeleteObject may come twice, and the second call must find nothing to release.
  if (!popup_) return;
  popup_->Hide();
  Jellies::ObjectPool().ReleaseDoorPopup(popup_);
  popup_ = nullptr;
}

void DoorObject::OnDeleteObject() {
  isDeleted_ = true;
  HidePopup();
}

void DoorObject::SwitchRealm() {
  if (!InGameCamera() || IsMoving() || !Jellies::Instance()->CanSwitchRealm()) return;
  Realm& other = Jellies::CurrentWorld().GetNotCurrentRealm();
  // Done before the switch, so that the room is open when the characters arrive. The door's grid
  // position is used unchanged in the other realm.
  if (!other.IsOutdoors()) ClearRoom(other, RootObject()->GridPosition());
  openingDoor_ = true;
  Jellies::Audio().PlayEffect(Jellies::Sounds().DoorOpens);

  // By value: the door may be blown up while the screen fades.
  const Rect doorway = RootObject()->Collider().Bounds();
  const Vector2 corner = RootObject()->Collider().Position();
  Jellies::Instance()->SwitchRealm(this, {corner + Vector2(doorway.width / 2, 1), 0},
                                   [doorway, realmId = other.Id(), arrival = corner + Vector2(offset)] {
                                     TeleportCharacters(doorway, realmId, arrival);
                                   });
}

}  // namespace kelmo
