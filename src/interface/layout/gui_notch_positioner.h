#pragma once

#include <optional>

#include "engine/math/rect.h"
#include "engine/scene/component.h"

namespace kelmo {

class Camera;

// The screen's unsafe edges in interface units. Each answer is the signed move that takes something off that edge.
class GuiNotchPositioner final : public Component {
 public:
  explicit GuiNotchPositioner(const Camera& guiCamera) : guiCamera_(guiCamera) {}

  float GetOffsetLeft() const { return Insets().bottomLeft.x; }
  float GetOffsetRight() const { return -Insets().topRight.x; }
  float GetOffsetTop() const { return -Insets().topRight.y; }
  float GetOffsetBottom() const { return Insets().bottomLeft.y; }

  // Off whichever edge the position is nearer to.
  float GetXOffset(Vector2 position) const;
  float GetYoffset(Vector2 position) const;

 private:
  struct Measurement {
    Vector2 topRight;
    Vector2 bottomLeft;
    Vector2 screenMiddle;
  };

  // Measured at the first question, by when the camera has its projection.
  const Measurement& Insets() const;

  const Camera& guiCamera_;
  mutable std::optional<Measurement> insets_;
};

}  // namespace kelmo
