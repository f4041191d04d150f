/*
 * Plays batches of scripted drags while moving the camera through the world. Each time the wait
 * runs out, OnUpdate takes one step, points the camera at the new place, and has MakeBatch queue
 * drags that end around it. The length of the batch's longest drag sets the next wait.
 * ToggleDropping switches the component, the fake touch mode and the camera's panning together, so
 * they must not be changed separately.
 */
#include "framework/qa/qa_simulated_drop.h"

#include "engine/math/random.h"
#include "engine/scene/time.h"
#include "interface/gui/toolbar/jelly_item.h"
#include "interface/touch/touch_input_system.h"
#include "world/camera/game_camera.h"
#include "world/jellies.h"
#include "world/model/world.h"

namespace kelmo {
namespace {

// The whole vertical spread: a drop lands up to half of this above or below the centre.
constexpr float yVariance = 1;
constexpr float xSpacingMin = 1;
constexpr float xSpacingMax = 2;
constexpr float kClimb = 0.25f;
constexpr Vector2 kFollowOffset{0, -1};
// The next batch starts after this share of the last one, so that they overlap.
constexpr float kBatchShare = 0.25f;

}  // namespace

void QASimulatedDrop::OnWake() {
  SetEnabled(false);
  const int itemCount = static_cast<int>(JellyItems.size());
  // MakeBatch draws items without putting them back, so a batch cannot exceed the list. The list
  // needs at least one item here, as std::clamp requires its lower bound not to exceed the upper.
  MinTouchCount = std::clamp(MinTouchCount, 1, itemCount);
  MaxTouchCount = std::clamp(MaxTouchCount, 1, itemCount);
}

void QASimulatedDrop::ToggleDropping() {
  // Switched first, so the IsEnabled checks below see the new state.
  SetEnabled(!IsEnabled());
  GameCamera& camera = *GameCamera::Instance();
  camera.SetAllowsPan(!IsEnabled());
  if (IsEnabled()) {
    TouchInputSystem::system->EnterFakeTouchMode();
    // The sweep starts from where the camera is now.
    worldPlacement_ = camera.GetCurrentPosition();
  } else {
    TouchInputSystem::system->ExitFakeTouchMode();
    camera.StopFollowing();
  }
}

void QASimulatedDrop::OnUpdate() {
  if (timeLeftUntilPlacementComplete_ > 0) {
    timeLeftUntilPlacementComplete_ -= Time::Delta();
    return;
  }
  worldPlacement_ += NextStep();
  GameCamera::Instance()->SetFollowPosition(worldPlacement_, kFollowOffset);
  // With a longest drag of 1.2 seconds, the next batch starts after 0.3.
  timeLeftUntilPlacementComplete_ = MakeBatch() * kBatchShare;
}

// Up or down; sideways at the top and at the bottom; and back again at the world's sides.
Vector2 QASimulatedDrop::NextStep() {
  const Rect& world = Jellies::CurrentWorld().Bounds();
  const float halfHeight = GameCamera::Instance()->GetFrustum().height / 2;
  const auto sideways = [this] { return Vector2(moveXDirection_ * static_cast<float>(JellyItems.size()), 0); };

  Vector2 step(0, moveYDirection_ * kClimb);
  // Turns half a view before the edge: in a world from -100 to 100 with a view 20 high, at -90 and
  // 90. The climb is then replaced by a sideways step as wide as the number of items, which starts
  // the next column.
  if (const float y = worldPlacement_.y + step.y; y <= world.YMin() + halfHeight || y >= world.YMax() - halfHeight) {
    moveYDirection_ = -moveYDirection_;
    step = sideways();
  }
  // Checks the step chosen above, so a sideways move that would reach the world's side is turned
  // back before it is taken.
  if (const float x = worldPlacement_.x + step.x; x <= world.XMin() || x >= world.XMax()) {
    moveXDirection_ = -moveXDirection_;
    step = sideways();
  }
  return step;
}

float QASimulatedDrop::MakeBatch() const {
  std::vector<const JellyItem*> undrawn = JellyItems;
  const int count = Random::Range(MinTouchCount, MaxTouchCount + 1);
  float longest = 0;
  for (int i = 0; i < count; ++i) {
    const JellyItem* item = Random::Pick(undrawn);
    // Keeps an item from being dragged twice in one batch. It removes every equal pointer, so the
    // items in the list must be distinct.
    std::erase(undrawn, item);
    // Spreads the drops around the centre: for a count of 4 this gives -2, -1, 0 and 1, each then
    // scaled by a random spacing from 1 to 2.
    const float fromMiddle = static_cast<float>(i) - static_cast<float>(count) / 2;
    const Vector2 spread{fromMiddle * Random::Range(xSpacingMin, xSpacingMax),
                         Random::Range(-yVariance / 2, yVariance / 2)};
    const JellyDrag drag{.JellyItem = item,
                         .EndWorldPosition = worldPlacement_ + spread,
                         .Duration = Random::Range(MinDragDuration, MaxDragDuration),
                         .Delay = Random::Range(MinTouchDelay, MaxTouchDelay),
                         .XCurve = XDropCurve,
                         .YCurve = YDropCurve};
    TouchInputSystem::system->AddFakeTouch(drag.CreateFakeTouch());
    longest = std::max(longest, drag.TotalDuration());
  }
  return longest;
}

}  // namespace kelmo
