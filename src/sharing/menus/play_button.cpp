/*
 * Eases the button's size each frame towards a target chosen from its state, and takes a click
 * only while it is neither hidden nor held back by the parental lock, then goes on by whether any
 * worlds are saved.
 */
#include "sharing/menus/play_button.h"

#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/hit_shape.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "framework/persistence/data_manager.h"
#include "growth/parental_gate/parental_lock.h"
#include "sharing/menus/world_select.h"
#include "sharing/menus/world_select_controller.h"
#include "world/audio/jellies_audio_hub_world_select.h"

namespace kelmo {
namespace {

constexpr float kPressedScale = 1.2f;
constexpr float kSmallestShown = 0.6f;
constexpr float kEaseSpeed = 10;
constexpr float kHideSpeed = 20;

}  // namespace

void PlayButton::Setup() {
  const HitSphere* colli = Object().Get<HitSphere>();
  touchReceiver_.emplace(TouchPriority::WORLD, [colli](const TiTouch& touch) { return touch.HitTest(*colli); });
  button_ = touchReceiver_->AddGesture<ButtonGesture>();
  render_ = Object().GetInChildren<MeshRenderer>();
}

void PlayButton::Tick() {
  if (hidden_) {
    EaseScale({}, kHideSpeed);
  } else if (ParentalLock::visible()) {
    EaseScale(originalScale_, kEaseSpeed);
    return;
  } else {
    EaseScale(originalScale_ * (button_->PullIsPressed() ? kPressedScale : 1), kEaseSpeed);
    if (button_->TakeClick()) Play();
  }
  // Hiding removes a share of what is left, speed times frame time. From 1.33 at 60 frames a
  // second a third goes each frame, 1.33, 0.89, 0.59, so the second frame falls below 0.6 and the
  // renderer goes off.
  render_->SetEnabled(Object().LocalScale().x > kSmallestShown);
}

void PlayButton::EaseScale(const Vector3& target, float speed) {
  Object().SetLocalScale(Lerp(Object().LocalScale(), target, speed * Time::Delta()));
}

void PlayButton::Play() {
  const float soundLength = WorldSelect::PlaySound(JelliesAudioHubWorldSelect::Instance()->PlayButton);
  if (DataManager::ListWorlds().empty())
    WorldSelect::EnterNewWorld(soundLength);
  else
    WorldSelect::Instance()->Controller->GotoWorldSelect();
}

}  // namespace kelmo
