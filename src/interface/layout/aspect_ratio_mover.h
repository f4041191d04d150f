#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace kelmo {

// Poses its object for the shape of the screen, between a pose for squarish screens and one for the widest.
class AspectRatioMover final : public Component {
 public:
  enum class Fix { SCALE, POSITION, BOTH, CALCULATE_ONLY };

  Fix fix = Fix::SCALE;
  float referenceMinAspect = 1.5f;
  float referenceMaxAspect = 2.164251f;
  Vector3 referencePosition;
  Vector3 maxOffsetPosition;
  Vector3 referenceScale{1};
  Vector3 maxOffsetScale{1};

  // 0 for the squarish pose, 1 for the widest.
  float GetLerpAmountFromSize(Vector2 screenSize) const;

  static constexpr float Remap(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
  }

 private:
  void OnStart() override;
};

}  // namespace kelmo
