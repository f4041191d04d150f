#pragma once

#include "engine/scene/component.h"
#include "engine/text/label.h"

namespace kelmo {

// Shows the frame rate and the fixed-step rate in a corner, coloured by speed.
class FPSCounter final : public Component {
 public:
  struct Reading {
    std::string text;  // Empty until a frame has been counted.
    Color color = kWhite;
  };

  static Color ColorFor(float rate);

  const Reading& Frames() const { return frames_.reading; }
  const Reading& FixedSteps() const { return fixedSteps_.reading; }

  Rect startRect{10, 10, 75, 10};
  bool updateColor = true;
  float frequency = 0.5f;
  int nbDecimal = 1;

 private:
  struct Meter {
    void Count(float step);

    // The mean rate since the last call, if anything was counted.
    std::optional<float> TakeRate();

    float accum = 0;
    int count = 0;
    Reading reading;
    OverlayText label;
  };

  void OnStart() override;
  void OnUpdate() override;
  void OnFixedStep() override;
  void OnOverlay() override;
  Routine Refresh();

  Meter frames_;
  Meter fixedSteps_;
};

}  // namespace kelmo
