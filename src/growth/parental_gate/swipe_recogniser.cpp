/*
 * Turns the pointers, polled at each update, into finger and swipe events. A finger's path is cut
 * into strokes: Follow ends one when it is long enough or has lasted too long. After a stroke with
 * a clear direction, IsMatched asks whether the other finger lately swept the same way.
 */
#include "growth/parental_gate/swipe_recogniser.h"

#include "engine/graphics/screen.h"
#include "engine/scene/time.h"

namespace kelmo {
namespace {

constexpr float kLeastDistance = 0.09f;  // Of the screen's height.
constexpr float kLongestStroke = 0.8f;
constexpr float kMostSideways = 0.6f;  // About 30 degrees.
constexpr float kLongestGap = 0.35f;   // Between the two fingers' strokes.

// A stroke of (100, 50) is Right, as 50 is below 60; (100, 70) is too slanted for either axis and
// gives nothing.
std::optional<SwipeDirection> DirectionOf(Vector2 stroke) {
  const Vector2 length = glm::abs(stroke);
  if (length.y < length.x * kMostSideways) return stroke.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
  if (length.x < length.y * kMostSideways) return stroke.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
  return std::nullopt;
}

}  // namespace

void SwipeRecogniser::OnUpdate() {
  for (const Touch& touch : Input::Pointers()) {
    auto finger = std::ranges::find(fingers_, touch.fingerId, &Finger::id);
    if (finger == fingers_.end()) {
      // One that was down already is counted, but has been held for longer than anybody has been listening.
      const bool isNew = touch.phase == TouchPhase::Began;
      finger = fingers_.insert(finger, {touch.fingerId, isNew ? Time::Now() : 0, touch.position, Time::Now()});
      if (isNew) OnFingerDown();
    }
    Follow(*finger, touch.position);
    if (touch.IsOver()) {
      // Read before the erase, which makes the iterator invalid.
      const float held = Time::Now() - finger->downTime;
      fingers_.erase(finger);
      OnFingerUp(held);
    }
  }
}

void SwipeRecogniser::Follow(Finger& finger, Vector2 position) {
  const Vector2 stroke = position - finger.strokeStart;
  const bool isLongEnough = glm::length(stroke) >= kLeastDistance * Screen::Size().y;
  // On a screen 1000 high a stroke ends at a length of 90, or after 0.8 seconds, when the finger's
  // last sweep is forgotten.
  if (!isLongEnough && Time::Now() - finger.strokeStartTime < kLongestStroke) return;

  finger.strokeStart = position;
  finger.strokeStartTime = finger.sweptTime = Time::Now();
  finger.swept = isLongEnough ? DirectionOf(stroke) : std::nullopt;
  if (finger.swept && IsMatched(finger)) OnTwoFingerSwipe(*finger.swept);
}

bool SwipeRecogniser::IsMatched(const Finger& finger) const {
  if (fingers_.size() != 2) return fingers_.size() == 1 && Input::GetKey(Key::Shift);
  // A sweep at 2.0 seconds matches one at 2.3 but not one at 2.4.
  return std::ranges::all_of(fingers_, [&](const Finger& each) {
    return each.swept == finger.swept && Time::Now() - each.sweptTime <= kLongestGap;
  });
}

}  // namespace kelmo
