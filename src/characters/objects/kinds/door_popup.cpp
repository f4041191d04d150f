/*
 * Shows a button on the interface camera for a point in the world, and passes its release on to
 * the door that borrowed it. Show and Hide bracket each loan, and LateTick keeps the button over
 * its point as the game camera moves.
 */
#include "characters/objects/kinds/door_popup.h"

#include "characters/objects/kinds/door_object.h"
#include "interface/gui/gui_manager.h"
#include "interface/touch/touch_gesture.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/simply_audio.h"
#include "world/camera/game_camera.h"
#include "world/jellies.h"
#include "world/rendering/render_layer.h"

namespace kelmo {

void DoorPopup::Setup() {
  sphere_ = Sphere::BoundingSphereForObject(Object());
  touchReceiver_.emplace(TouchPriority::GUI, [this](const TiTouch& touch) {
    // A hidden popup keeps its receiver while it waits in the pool, so it has to turn touches away
    // itself.
    return Object().IsActive() &&
           touch.HitTest(sphere_.Translate(Object().Position()), &Jellies::GuiManager().Camera());
  });
  button_ = touchReceiver_->AddGesture<ButtonGesture>();
  Object().SetActive(false);
  ++RenderLayerManager::DoorPopupLayer.Counter;
}

void DoorPopup::Show(DoorObject& door, Vector2 worldPos) {
  door_ = &door;
  worldPos_ = worldPos;
  if (GameCamera::Instance()->GetFrustum().Contains(worldPos))
    Jellies::Audio().PlayEffect(Jellies::Sounds().DoorIconAppears);
  // Placed before it is activated, or it could appear where its last door was.
  UpdatePos();
  Object().SetActive(true);
}

void DoorPopup::Hide() {
  Jellies::Audio().PlayEffect(Jellies::Sounds().DoorIconDisappears);
  Object().SetActive(false);
  door_ = nullptr;
}

void DoorPopup::LateTick() {
  const bool pressed = button_->PullIsPressed();
  outline->SetActive(!pressed);
  outlineActive->SetActive(pressed);
  if (button_->PullReleased() && door_) door_->OnButtonPressed();
  UpdatePos();
}

// Behind the rest of the interface, and each popup at a depth of its own.
void DoorPopup::UpdatePos() {
  const Vector2 position = GameCamera::Instance()->PositionToGuiCamera(Vector3(worldPos_, 0));
  // An offset of 2 gives a depth of 12; one more puts the next popup at 15.
  Object().SetPosition({position, 3 * RenderLayerManager::DoorPopupLayer.GetZOffset() + 6});
}

}  // namespace kelmo
