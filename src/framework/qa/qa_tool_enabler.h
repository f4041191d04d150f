#pragma once

#include "engine/input/input.h"
#include "engine/scene/component.h"

namespace kelmo {

// Keeps its children, the testers' panels, hidden until they are unlocked. One of the tools erases what is in view,
// so no number of resting fingers is enough: it takes exactly one in each corner of the screen, for a long time.
class QAToolEnabler final : public Component {
 public:
  static constexpr size_t kFingerCount = 4;
  static constexpr float kHoldSeconds = 8;
  static constexpr float kCornerSize = 0.1f;  // Of the screen's height.
  // Too far apart for one hand, and off the letters and the ends of the rows, where hands land.
  static constexpr std::array kKeyChord{Key::F4, Key::F9};

  void DisableTool() { SetToolActive(false); }

 private:
  void OnWake() override { DisableTool(); }
  void OnUpdate() override;
  void SetToolActive(bool active);

  bool qaToolActive_ = false;
  float fingersTouchingCurrentTime_ = 0;
};

}  // namespace kelmo
