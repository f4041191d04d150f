/*
 * Puts the camera over a target in x and y while keeping its own depth, either at once or by a
 * routine that moves it a step each frame.
 */
#include "sharing/menus/world_select_camera.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace kelmo {
namespace {

constexpr float kJumpHeight = 2;

}  // namespace

float WorldSelectCamera::MoveToTarget(const SceneObject& target) {
  StartRoutine(Move(PlaceBefore(target)));
  return moveDuration;
}

void WorldSelectCamera::FastMoveToTarget(const SceneObject& target) { Object().SetPosition(PlaceBefore(target)); }

Vector3 WorldSelectCamera::PlaceBefore(const SceneObject& target) const {
  return {Vector2(target.Position()), Object().Position().z};
}

Routine WorldSelectCamera::Move(Vector3 end) {
  const Vector3 start = Object().Position();
  for (float elapsed = 0; elapsed < moveDuration;) {
    elapsed += Time::Delta();
    const float progress = elapsed / moveDuration;
    Object().SetPosition(LerpUnclamped(start, end, MoveCurve.Evaluate(progress)) +
                         kUp * kJumpHeight * JumpCurve.Evaluate(progress));
    co_await NextFrame();
  }
  // The last step can pass a progress of 1, so the exact end is set here. A zero moveDuration
  // skips the loop, and the division in it.
  Object().SetPosition(end);
}

}  // namespace kelmo
