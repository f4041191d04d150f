#pragma once

#include "engine/math/bounds.h"

namespace kelmo {

class Camera;

enum class HorizontalAlignment { Left, Right, Center };
enum class VerticalAlignment { Up, Down, Center };

// Where to put something of a given size against the edges of a camera's view.
namespace ScreenAlign {

Vector2 FrustumBottomLeft(const Camera& camera);
Vector2 FrustumTopRight(const Camera& camera);
Vector2 ScreenSizeInWorld(const Camera& camera);

// Inside the edge, by the offset.
float XPositionWithAlignmentOffset(const Camera& camera, HorizontalAlignment alignment, float offset,
                                   const Bounds& bounds = {});
// OUTSIDE the edge, by the offset: it takes a negative one to bring the thing into view.
float YPositionWithAlignmentOffset(const Camera& camera, VerticalAlignment alignment, float offset,
                                   const Bounds& bounds = {});
Vector2 PositionWithAlignmentOffset(const Camera& camera, HorizontalAlignment horizontal, VerticalAlignment vertical,
                                    Vector2 offset, const Bounds& bounds = {});

}  // namespace ScreenAlign
}  // namespace kelmo
