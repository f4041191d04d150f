#pragma once

#include <optional>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace kelmo {

enum class SwipeDirection { Right = 1, Left = 2, Up = 4, Down = 8 };

constexpr const char* NameOf(SwipeDirection direction) {
  using enum SwipeDirection;
  return direction == Right ? "right" : direction == Left ? "left" : direction == Up ? "up" : "down";
}

// Reports fingers, and two of them sweeping the same way at once. A mouse dragged with Shift held counts as two.
class SwipeRecogniser final : public Component {
 public:
  int FingerCount() const { return static_cast<int>(fingers_.size()); }

  Event<> OnFingerDown;
  Event<float> OnFingerUp;  // With the seconds it was held. It is no longer counted by then.
  Event<SwipeDirection> OnTwoFingerSwipe;

 private:
  struct Finger {
    int id;
    float downTime;
    Vector2 strokeStart;
    float strokeStartTime;
    std::optional<SwipeDirection> swept;
    float sweptTime = 0;
  };

  void OnUpdate() override;
  void Follow(Finger& finger, Vector2 position);
  bool IsMatched(const Finger& finger) const;

  std::vector<Finger> fingers_;
};

}  // namespace kelmo
