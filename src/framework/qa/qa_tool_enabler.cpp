/*
 * Shows the child panels once four fingers have held the corners long enough, or at once when both
 * keys of the chord are down. After that it stops checking until DisableTool hides them again.
 */
#include "framework/qa/qa_tool_enabler.h"

#include <bitset>

#include "engine/graphics/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "interface/touch/touch_input_system.h"

namespace kelmo {
namespace {

bool IsEachCornerHeld() {
  if (Input::Touches().size() != QAToolEnabler::kFingerCount) return false;
  std::bitset<QAToolEnabler::kFingerCount> held;
  for (const Touch& touch : Input::Touches()) {
    const Vector2 fromFarEdge = Screen::Size() - touch.position;
    const Vector2 fromEdge = glm::min(touch.position, fromFarEdge);
    // Both distances are measured against the height, so the corner is square: 108 pixels a side
    // on a screen 1080 high.
    if (std::max(fromEdge.x, fromEdge.y) > QAToolEnabler::kCornerSize * Screen::Size().y) return false;
    // Numbers the corners 0 to 3, adding 1 for the far side in x and 2 in y. Two fingers in one
    // corner set the same bit, so another stays unset.
    held.set((fromFarEdge.x < touch.position.x ? 1 : 0) + (fromFarEdge.y < touch.position.y ? 2 : 0));
  }
  return held.all();
}

}  // namespace

void QAToolEnabler::OnUpdate() {
  if (qaToolActive_) return;
  // One frame without all four corners starts the hold again from zero.
  fingersTouchingCurrentTime_ = IsEachCornerHeld() ? fingersTouchingCurrentTime_ + Time::Delta() : 0;
  if (fingersTouchingCurrentTime_ < kHoldSeconds && !std::ranges::all_of(kKeyChord, Input::GetKey)) return;
  SetToolActive(true);
  // The corners are where the buttons are, and they would act when the fingers lift.
  TouchInputSystem::system->ReleaseAll();
}

void QAToolEnabler::SetToolActive(bool active) {
  qaToolActive_ = active;
  fingersTouchingCurrentTime_ = 0;
  for (size_t i = 0; i < Object().ChildCount(); ++i) Object().Child(i).SetActive(active);
}

}  // namespace kelmo
