#pragma once

#include "engine/math/curve.h"
#include "engine/math/math.h"

namespace kelmo {

// A scripted drag across the screen, in pixels and game time.
struct FakeTouch {
  Vector2 startPosition;
  Vector2 endPosition;
  Curve xCurve;  // Both map the time, 0..1, to the share of the way.
  Curve yCurve;
  float startTime = 0;
  float duration = 0;

  float EndTime() const { return startTime + duration; }

  Vector2 PositionAtTime(float time) const {
    const float progress = duration > 0 ? Clamp01((time - startTime) / duration) : 1;
    return {Lerp(startPosition.x, endPosition.x, xCurve.Evaluate(progress)),
            Lerp(startPosition.y, endPosition.y, yCurve.Evaluate(progress))};
  }
};

}  // namespace kelmo
