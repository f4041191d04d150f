/*
 * Small effects that swing, scale or shift an object along a sine of its summed frame times, and
 * one that plots the frame rate in a material.
 */
#include "world/animators/small_animators.h"

#include <fmt/format.h>

#include "engine/graphics/mesh_renderer.h"
#include "engine/math/random.h"
#include "engine/scene/time.h"

namespace kelmo {

// A random starting phase keeps objects that start together from swinging in step.
void BopAnimation::OnStart() { timer_ = Random::Range(0.f, kPi); }

void BopAnimation::OnUpdate() {
  timer_ += Time::Delta() * speed;
  Object().SetEuler({Vector2(Object().Euler()), std::sin(timer_) * bopAmount});
}

void ScaleAnimator::OnUpdate() {
  timer_ += Time::Delta();
  Object().SetLocalScale(baseScale + scaleAmount * std::sin((timer_ + timeOffset) * speed));
}

void WaveAnimator::OnStart() { orgPosition_ = Object().LocalPosition(); }

void WaveAnimator::OnUpdate() {
  timer_ += Time::Delta();
  Object().SetLocalPosition(orgPosition_ + waveAmount * std::sin((timer_ + timeOffset) * speed));
}

void VertGraphUpdater::OnUpdate() {
  frameTime_ += Time::Delta();
  auto* renderer = Object().Get<MeshRenderer>();
  if (!renderer || Time::FrameCount() % updateFrame != updateFrame - 1) return;
  const std::string point = fmt::format("{}{}", arrayName, graphIndex_);
  // The average rate since the last point: ten frames in 0.2 seconds give 50. The time is then set
  // back to zero.
  renderer->OwnMaterial().SetFloat(PropertyId(point), static_cast<float>(updateFrame) / std::exchange(frameTime_, 0));
  graphIndex_ = (graphIndex_ + 1) % graphPoints;
}

}  // namespace kelmo
