/*
 * Eases the button towards a target position and a rotation chosen by zoomedOut_. The shifting and
 * hiding calls change only the target, and count from the place stored in LateSetup, so repeating
 * one does not add up. A press changes the flag and then the camera; SetZoomLevelFromCamera goes
 * the other way, from camera to flag.
 */
#include "interface/gui/buttons/zoom_toggle_button.h"

#include "engine/scene/time.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/simply_audio.h"
#include "world/camera/game_camera.h"
#include "world/jellies.h"

namespace kelmo {

void ZoomToggleButton::LateSetup() {
  originalPosition_ = targetPosition_ = Object().Position();
  SetZoomLevelFromCamera();
}

void ZoomToggleButton::Tick() {
  BaseButton::Tick();
  Object().SetRotation(Slerp(Object().Rotation(), TargetRotation(), 5 * Time::Delta()));
  Object().SetPosition(Lerp(Object().Position(), targetPosition_, 6 * Time::Delta()));
}

// For when something other than this button has set the zoom. Any level but Medium counts as
// zoomed in, and the button takes its new side at once, without turning.
void ZoomToggleButton::SetZoomLevelFromCamera() {
  zoomedOut_ = GameCamera::Instance()->GetCurrentZoomLevelType() == ZoomLevelType::Medium;
  Object().SetRotation(TargetRotation());
}

void ZoomToggleButton::PerformAction() {
  zoomedOut_ = !zoomedOut_;
  Jellies::Audio().PlayEffect(zoomedOut_ ? Jellies::Sounds().ZoomOutButton : Jellies::Sounds().ZoomInButton);
  const ZoomLevelType level = zoomedOut_ ? ZoomLevelType::Medium : ZoomLevelType::Close;
  GameCamera::Instance()->SetTargetZoomLevel(GameCamera::ZoomLevelFromZoomLevelType(level));
}

void ZoomToggleButton::Shift(bool left) {
  targetPosition_.x = originalPosition_.x + (left ? Positioner.ShiftPastInventory(ShiftOffsetX) : 0);
}

// With the default offsets and an original y of 2, this aims at 3.2 and SetHidden at 6; passing
// false to either aims at 2 again.
void ZoomToggleButton::ShiftY(bool up) { targetPosition_.y = originalPosition_.y + (up ? ShiftOffsetY : 0); }

void ZoomToggleButton::SetHidden(bool hidden, bool animated) {
  targetPosition_.y = originalPosition_.y + (hidden ? HideOffsetY : 0);
  // Jumps to the whole target, so a sideways shift still under way ends at once too.
  if (!animated) Object().SetPosition(targetPosition_);
}

}  // namespace kelmo
