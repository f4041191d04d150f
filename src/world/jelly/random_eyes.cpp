/*
 * Keeps a few eyes open on random jellies in view. Update first lets the timer try for a new eye,
 * then gives back to the pool those that are asleep or out of view, and last sends one to sleep if
 * too many are awake. The list holds borrowed pointers, so an eye must leave it whenever its loan
 * ends or passes to a caller.
 */
#include "world/jelly/random_eyes.h"

#include <algorithm>

#include "engine/math/random.h"
#include "engine/scene/time.h"
#include "framework/pools/object_pool.h"
#include "world/camera/game_camera.h"
#include "world/effects/jelly_eye.h"
#include "world/jellies.h"
#include "world/jelly/jelly_manager.h"
#include "world/rendering/render_layer.h"

namespace kelmo {
namespace {

constexpr float kSecondsBetweenTries = 3;
constexpr float kChanceOfFirstEye = 0.9f;

bool IsAwake(const JellyEye* eye) { return !eye->IsDisappearing(); }

}  // namespace

void RandomEyes::Update(const JellyManager& jellies) {
  appearTimer_ -= Time::Delta();
  if (appearTimer_ < 0) TryToOpenOne(jellies);

  const Rect view = GameCamera::Instance()->GetFrustum();
  // The predicate releases as it tests, which works because erase_if asks once per eye.
  std::erase_if(eyes_, [&](JellyEye* eye) {
    const bool done = eye->CurrentState() == JellyEye::State::Asleep || !view.Contains(eye->ParentPosition());
    if (done) Jellies::ObjectPool().ReleaseJellyEye(eye);
    return done;
  });

  // AddEyeAtPosition checks no limit, so callers can exceed it. One eye closes per update, the
  // awake one held longest, since new eyes go to the back.
  if (std::ranges::count_if(eyes_, IsAwake) > maxJellyEyes)
    (*std::ranges::find_if(eyes_, IsAwake))->SetCurrentState(JellyEye::State::FallingAsleep);
}

void RandomEyes::TryToOpenOne(const JellyManager& jellies) {
  appearTimer_ = kSecondsBetweenTries;
  // Closing eyes count here too. With 0, 1, 2, 3 eyes the chance is 0.9, 0.675, 0.45, 0.225; with
  // 4 it is nothing.
  const float room = 1 - static_cast<float>(eyes_.size()) / maxJellyEyes;
  if (Random::Value() >= room * kChanceOfFirstEye) return;

  const Rect view = GameCamera::Instance()->GetFrustum();
  const Vector2 point = view.Min() + view.Size() * Vector2{Random::Value(), Random::Value()};
  // A point without a jelly costs no wait: the next update tries again, chance included. A failed
  // roll above waits the full three seconds.
  if (jellies.JellyAtPosition(point))
    AddEyeAtPosition(point);
  else
    appearTimer_ = 0;
}

JellyEye& RandomEyes::AddEyeAtPosition(Vector2 position) {
  if (JellyEye* open = EyeAtPosition(position)) return *open;
  JellyEye& eye = *eyes_.emplace_back(Jellies::ObjectPool().AcquireJellyEye());
  eye.SetParentPosition({GridUtils::PositionToGridPosition(position), RenderLayer::JellyEyeStart});
  eye.LocalPosition = {0.5f, 0.5f, 0};
  return eye;
}

JellyEye* RandomEyes::EyeAtPosition(Vector2 position) const {
  const auto found = std::ranges::find(eyes_, Vector2i(position),
                                       [](const JellyEye* eye) { return Vector2i(Vector2(eye->ParentPosition())); });
  return found == eyes_.end() ? nullptr : *found;
}

JellyEye* RandomEyes::PickUpEyeAtPosition(Vector2 position) {
  JellyEye* eye = EyeAtPosition(position);
  // Without an eye there this erases nothing, and null is returned.
  std::erase(eyes_, eye);
  return eye;
}

void RandomEyes::RemoveAllEyes() {
  for (JellyEye* eye : eyes_) Jellies::ObjectPool().ReleaseJellyEye(eye);
  eyes_.clear();
}

}  // namespace kelmo
