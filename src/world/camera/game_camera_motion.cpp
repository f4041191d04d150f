// How the game camera moves: edge push, following, zoom easing and inertia.

#include "characters/character/jcharacter_controller.h"
#include "engine/graphics/camera.h"
#include "engine/scene/time.h"
#include "framework/settings/settings_hub.h"
#include "interface/gui/gui_manager.h"
#include "interface/gui/toolbar/gui_scroll_ball.h"
#include "interface/gui/toolbar/gui_toolbar.h"
#include "interface/tutorial/tutorial_manager.h"
#include "world/camera/game_camera.h"
#include "world/jellies.h"

namespace kelmo {
namespace {

constexpr float kPushSpeed = 0.1f;
constexpr float kPushBandMargin = 0.05f;
constexpr float kInertiaFading = 2.5f;
constexpr float kSlowestPan = 0.005f;
constexpr float kZoomTolerance = 0.005f;

// The camera trails a character by the way it covers in this time, up to a limit.
constexpr float kLagSeconds = 0.45f;
constexpr Vector2 kLongestLag{3, 2};
constexpr float kLagEasing = 2;

// A follow restarts whenever a character changes state, so a near target has to be caught quickly.
constexpr float kShortestFollow = 0.5f;
constexpr float kLongestFollow = 2;
constexpr float kFollowSecondsPerCell = 0.04f;

JCharacterController* AsCharacter(MasterBehaviour* behaviour) { return dynamic_cast<JCharacterController*>(behaviour); }

}  // namespace

// The order matters. The push comes first, so that a follow overrides it; the speed offset is
// renewed before the follow target that includes it; and the zoom is eased before the move, so
// that the constraint sees the new size of the view.
void GameCamera::LateTick() {
  PerformPushFor();
  UpdateFollowSpeedOffset();
  EaseZoom();
  // With a factor of 1 the speed is the whole way to the target, so the move below lands on it in
  // this frame.
  if (ShouldFollowPosition()) PanCameraTo(AdvanceFollowAnimation(), 1);

  SetCurrentPosition(GetCurrentPosition() + panSpeed_);
  ConstrainPositionToWorld();

  // At 60 frames a second this takes 2.5 / 60, about 4%, off the speed each frame. A follow sets
  // its speed anew each time and needs no fading.
  if (!ShouldFollowPosition()) PanByAmount({}, Time::Delta() * kInertiaFading);
  if (glm::length(panSpeed_) < kSlowestPan) StopPan();
  Jellies::GuiManager().Toolbar->ScrollBall->UpdateRotationSpeedWithWorldDiff(panSpeed_);
}

bool GameCamera::AllowsPan() const { return allowsPan_ && Jellies::TutorialManager().AllowsCameraPan(); }

void GameCamera::PerformPushFor() {
  // A request lasts for one tick, so PushFor() has to be called again for as long as the drag goes
  // on.
  const std::optional<Vector2> position = std::exchange(pushForPosition_, std::nullopt);
  if (position && AllowsPan() && IsWithinAutoPanArea(*position))
    panSpeed_ = Normalized(*position - GetCurrentPosition()) * kPushSpeed;
}

bool GameCamera::IsWithinAutoPanArea(Vector2 worldPosition) const {
  return IsWithinAutoPanAreaCommon(worldPosition, Jellies::Settings().PushCameraLength);
}

bool GameCamera::IsWithinAutoPanAreaWithMargin(Vector2 worldPosition) const {
  return IsWithinAutoPanAreaCommon(worldPosition, Jellies::Settings().PushCameraLength + kPushBandMargin);
}

// The band is as many pixels wide on all four sides.
bool GameCamera::IsWithinAutoPanAreaCommon(Vector2 worldPosition, float pushCameraLength) const {
  const Vector2 point = viewCamera_->WorldToViewport({worldPosition, 0});
  // The distance to the nearer side on each axis, as a share of the view. It is negative outside
  // the view, which counts as within the band. With an aspect of 2 and a length of 0.1, the band
  // takes 0.1 of the width and 0.2 of the height.
  const Vector2 toEdge = glm::min(point, 1.f - point);
  return toEdge.x < pushCameraLength || toEdge.y < pushCameraLength * viewCamera_->Aspect();
}

void GameCamera::EaseZoom() {
  const float previous = currentZoomLevel_;
  currentZoomLevel_ = Lerp(previous, targetZoomLevel_, Time::Delta() * zoomSpeed);
  // The projection is left alone once it is within 0.005 of the target, while currentZoomLevel_
  // eases on.
  if (std::abs(zoomLevel_ - targetZoomLevel_) <= kZoomTolerance) return;
  SetZoomLevel(currentZoomLevel_);
  if (!ShouldFollowPosition()) return;

  // Zoom about what is followed, not about the middle of the screen.
  const Vector2 target = TargetFollowPosition();
  const Vector2 offset = GetCurrentPosition() - target;
  if (LengthSquared(offset) > 0.1f) SetCurrentPosition(target + offset * std::min(zoomLevel_, 1.f) / previous);
}

void GameCamera::SetFollowedObject(MasterBehaviour* followedObject, Vector2 followOffset) {
  followPosition_.reset();
  // The same object again changes only the offset; restarting here would begin the animation over
  // with each call.
  if (followedObject != followedObject_ && ShouldOverTakeCurrentFollowedObject(followedObject)) {
    followedObject_ = followedObject;
    StartFollowAnimation();
  }
  followOffset_ = followOffset;
}

bool GameCamera::ShouldOverTakeCurrentFollowedObject(MasterBehaviour* candidate) const {
  JCharacterController* newcomer = AsCharacter(candidate);
  const JCharacterController* current = AsCharacter(followedObject_);
  // Refuses in one case: both are characters, the current one is being dragged and the newcomer is
  // not selected.
  return !newcomer || !current || !current->IsBeingDragged() || Jellies::GuiManager().IsCharacterSelected(newcomer);
}

void GameCamera::SetFollowPosition(Vector2 position, Vector2 followOffset) {
  followedObject_ = nullptr;
  if (!followPosition_ || !NearlyEqual(*followPosition_, position)) {
    followPosition_ = position;
    StartFollowAnimation();
  }
  followOffset_ = followOffset;
}

void GameCamera::StopFollowing() {
  followPosition_.reset();
  followedObject_ = nullptr;
}

Vector2 GameCamera::GetFollowPosition() const {
  return followedObject_ ? Vector2(followedObject_->Object().Position()) : followPosition_.value_or(Vector2());
}

void GameCamera::StartFollowAnimation() {
  if (!ShouldFollowPosition()) return;
  startFollowPosition_ = GetCurrentPosition();
  // Speed is measured from the new target on, or the jump between two targets would count as
  // velocity.
  lastFollowPosition_ = GetFollowPosition();
  const float distance = glm::distance(startFollowPosition_, lastFollowPosition_);
  // A target 10 cells away takes 0.5 + 10 * 0.04 = 0.9 seconds; from 37.5 cells on it is 2.
  startFollowAnimationDuration_ = std::min(kShortestFollow + distance * kFollowSecondsPerCell, kLongestFollow);
  startFollowTime_ = Time::Now();
}

Vector2 GameCamera::AdvanceFollowAnimation() {
  const float progress = (Time::Now() - startFollowTime_) / startFollowAnimationDuration_;
  if (progress >= 1) return TargetFollowPosition();
  // The end point is read afresh each frame, so the camera meets a moving target where it is by
  // then. Being unclamped, a curve value above 1 carries it past the target.
  return LerpUnclamped(startFollowPosition_, TargetFollowPosition(), StartFollowAnimationCurve.Evaluate(progress));
}

void GameCamera::UpdateFollowSpeedOffset() {
  if (!AsCharacter(followedObject_)) {
    followSpeedOffset_ = {};
    return;
  }
  // A frame of no length would mean a division by zero below.
  if (Time::Delta() <= 0) return;
  const Vector2 position = GetFollowPosition();
  const Vector2 velocity = (position - std::exchange(lastFollowPosition_, position)) / Time::Delta();
  // The lag points against the movement: 4 cells a second to the right give -1.8, and 10 would
  // give -4.5 but are held at -3.
  const Vector2 lag = glm::clamp(-kLagSeconds * velocity, -kLongestLag, kLongestLag);
  followSpeedOffset_ = Lerp(followSpeedOffset_, lag, kLagEasing * Time::Delta());
}

}  // namespace kelmo
