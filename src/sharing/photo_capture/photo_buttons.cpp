/*
 * Gives the game screen's photo and album buttons their two actions each, chosen by the current
 * mode when pressed. Both share the sliding base, which takes its resting place in LateSetup; the
 * photo button reads that place afterwards, so the base must run first.
 */
#include "sharing/photo_capture/photo_buttons.h"

#include "engine/io/log.h"
#include "engine/scene/time.h"
#include "growth/online/game_analytics.h"
#include "interface/gui/gui_manager.h"
#include "sharing/photo_capture/photo_capture_controller.h"
#include "sharing/photo_placement/photo_placement_controller.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/simply_audio.h"
#include "world/jellies.h"

namespace kelmo {

void SlidingButton::Init() {
  BaseButton::Init();
  AddSubComponent(hideLerp_);
}

void SlidingButton::Setup() {
  BaseButton::Setup();
  camera = &Jellies::GuiManager().Camera();
}

void SlidingButton::LateSetup() { hideLerp_.RestHere(4.f * kRight); }

void GamePhotoButton::LateSetup() {
  SlidingButton::LateSetup();
  restX_ = Slider().OriginalLocalPosition.x;
}

void GamePhotoButton::Shift(bool left) {
  // Counted from the stored rest position, not the current one, so repeated calls do not add up
  // and false brings the button back.
  Slider().OriginalLocalPosition.x = restX_ + (left ? Positioner.ShiftPastInventory(ShiftOffsetX) : 0);
}

void GamePhotoButton::PerformAction() {
  if (activeMode_ == Mode::TakePhoto) return PhotoModeController->OnCapture();
  Jellies::Audio().PlayEffect(Jellies::Sounds().CameraSelectButton);
  Jellies::GuiManager().RequestGUIModeSwitch<JellyGUI::PhotoCaptureMode>();
}

void GameAlbumButton::SetHidden(bool hidden, bool animated) {
  Log::Info("GameAlbumButton hidden: {}", hidden ? "True" : "False");
  SlidingButton::SetHidden(hidden, animated);
}

void GameAlbumButton::PerformAction() {
  if (activeMode_ == Mode::Place) return PhotoPlacementController->OnPlace();
  Jellies::GuiManager().OnOpenAlbum();
  Analytics::SendPressedCameraRollEvent();
}

void GameAlbumButton::LateTick() {
  SceneObject& object = Object();
  if (shakeTimer_ > 0) {
    shakeTimer_ = std::max(shakeTimer_ - Time::Delta(), 0.f);
    // The turn below is added to the present rotation, so each frame starts upright. The swing
    // shrinks with the timer, from 5 to 0, and the last pass leaves the button straight.
    object.SetLocalRotation({});
    object.RotateAround(object.Position() - 0.5f * kRight, kForward, std::sin(25 * shakeTimer_) * 5 * shakeTimer_);
  }
  if (activeMode_ == Mode::Place) object.SetLocalScale(object.LocalScale() + 0.04f * std::sin(4 * Time::Now()));
}

}  // namespace kelmo
