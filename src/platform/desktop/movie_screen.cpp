/*
 * Plays the intro as an animated model in front of a backdrop, with its sound played separately by
 * the device. OnWake suspends scene loads and OnClosed resumes them, and each tells the native
 * listener, so the two must stay paired on every way out.
 */
#include "platform/desktop/movie_screen.h"

#include "engine/animation/clip_player.h"
#include "engine/io/log.h"
#include "engine/models/models.h"
#include "engine/scene/scenes.h"
#include "platform/desktop/device_layer.h"

namespace kelmo {
namespace {

constexpr std::string_view kModel = "device/movie";
constexpr std::string_view kClip = "Intro";

}  // namespace

void MovieScreen::OnWake() {
  Scenes::PostMessage(NativeBridge::kListener, "InvokeOnVideoWillAppear");
  Scenes::SuspendLoads(true);
  if (!movie_.path.starts_with("VimoKelmo_")) {
    Log::Warning("There is no movie named {}", movie_.path);
    return Close();
  }

  AddBackdrop(movie_.backgroundColor);
  if (movie_.closeButton) AddCloseButton();
  SceneObject& scene = Models::Build(kModel, &Object());
  scene.SetLocalPosition(5.f * kForward);
  player_ = &scene.Add<ClipPlayer>();
  player_->AddClips(kModel);
  player_->Play(kClip);
  player_->SetClipTime(kClip, movie_.startTime);
  // Applies the pose at the start time at once, so that the model does not first appear unposed.
  player_->Sample();
  Device().Play("IntroMovie");
}

void MovieScreen::OnUpdate() {
  DeviceScreen::OnUpdate();
  if (movie_.closeOnFinish && !player_->IsPlaying()) Close();
}

void MovieScreen::OnTap(Vector2 /*point*/) {
  if (movie_.closeOnTouch) Close();
}

void MovieScreen::OnClosed() {
  // The player is null when OnWake turned the movie's name away.
  if (player_ && player_->IsPlaying()) Device().StopSound();
  Scenes::SuspendLoads(false);
  Scenes::PostMessage(NativeBridge::kListener, "InvokeOnVideoDidDisappear");
}

}  // namespace kelmo
