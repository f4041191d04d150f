/*
 * Turns touches on an object into a change of scale and a call to PerformAction. Setup registers a
 * touch receiver that asks IsUnder whether a touch is the button's, and the gesture from it holds
 * the press. Tick polls that gesture, eases the scale, and on a click plays the sound and then
 * acts.
 */
#include "interface/gui/buttons/base_button.h"

#include "engine/graphics/mesh_renderer.h"
#include "engine/io/log.h"
#include "engine/scene/time.h"
#include "framework/lifecycle/root.h"
#include "world/audio/simply_audio.h"

namespace kelmo {
namespace {

constexpr float kPressedScale = 1.2f;

}  // namespace

void BaseButton::Init() { AddSubComponent(Positioner); }

void BaseButton::Setup() {
  if (!UseBoundsForCollisionTest && !sphere.IsValid()) sphere = Sphere::BoundingSphereForObject(Object());
  touchReceiver_.emplace(touchPriority, [this](const TiTouch& touch) { return IsUnder(touch); });
  button_ = touchReceiver_->AddGesture<ButtonGesture>();
  originalScale_ = previousScale_ = Object().LocalScale();
}

void BaseButton::Tick() {
  if (!button_) return;  // It was inactive when the scene was set up.
  const Vector3 targetScale = originalScale_ * (button_->PullIsPressed() ? kPressedScale : 1);
  // Covers a share of the remaining way: in a frame of 0.05 s that is half, so a press takes the
  // scale from 1 to 1.1 and then to 1.15.
  previousScale_ = Lerp(previousScale_, targetScale, 10 * Time::Delta());
  Object().SetLocalScale(previousScale_);

  if (button_->TakeClick()) {
    // The sound goes first, so that PerformAction can already read its PressedSoundPlayId().
    PlayPressedSound();
    PerformAction();
  }
}

bool BaseButton::IsUnder(const TiTouch& touch) const {
  const SceneObject& object = Object();
  if (!object.IsActive()) return false;
  if (UseBoundsForCollisionTest) return touch.HitTest(TotalBounds(object), camera);
  // Only the x scale counts, so the circle fits a button that is scaled evenly.
  return touch.HitTest(sphere.TS(object.Position(), object.LocalScale().x), camera);
}

void BaseButton::PlayPressedSound() {
  // A button without a sound never asks for the audio service, and so logs no error where there is
  // none.
  SimplyAudio* audio = onButtonPressedSound ? GetAudio() : nullptr;
  if (!audio) return;
  if (const SASource* source = audio->PlayEffect(onButtonPressedSound)) onButtonPressedSoundPlayId_ = source->PlayID();
}

SimplyAudio* BaseButton::GetAudio() {
  auto* audio = Root::Current()->GetSubComponent<SimplyAudio>();
  if (!audio) Log::Error("Don't know where to grab audio from");
  return audio;
}

}  // namespace kelmo
