#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace kelmo {

class Camera;

// Puts its object at a corner, an edge or the middle of a camera's view, once.
class ViewportAnchor final : public Component {
 public:
  explicit ViewportAnchor(const Camera& viewportCamera) : viewportCamera_(viewportCamera) {}

  int XAnchor = 0;  // 0, 1 or 2: left, middle or right.
  int YAnchor = 0;  // Bottom, middle or top.
  Vector2 Anchor;   // From that point, in world units.
  bool PixelCorrect = false;

  // Takes the offset from where the object is now.
  void UpdateAnchor();

 private:
  // Not on waking: the camera may not have its projection by then.
  void OnStart() override;
  Vector2 AnchorPoint() const;

  const Camera& viewportCamera_;
};

}  // namespace kelmo
