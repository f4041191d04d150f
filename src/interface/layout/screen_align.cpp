/*
 * Computes world positions against the edges of a camera's view, taking the view's corners from
 * the screen's corner pixels on each call. Extents are half sizes, so results are for an object
 * whose origin is at the centre of its bounds; empty bounds align the origin itself.
 */
#include "interface/layout/screen_align.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/screen.h"

namespace kelmo::ScreenAlign {

Vector2 FrustumBottomLeft(const Camera& camera) { return camera.ScreenToWorld({0, 0}); }
Vector2 FrustumTopRight(const Camera& camera) { return camera.ScreenToWorld(Screen::Size()); }
Vector2 ScreenSizeInWorld(const Camera& camera) { return FrustumTopRight(camera) - FrustumBottomLeft(camera); }

float XPositionWithAlignmentOffset(const Camera& camera, HorizontalAlignment alignment, float offset,
                                   const Bounds& bounds) {
  const float left = FrustumBottomLeft(camera).x;
  const float right = FrustumTopRight(camera).x;
  switch (alignment) {
    case HorizontalAlignment::Left:
      // With the left edge at -5, an offset of 0.5 and an extent of 1, x is -3.5 and the near side
      // lies at -4.5, half a unit inside.
      return left + offset + bounds.Extents().x;
    case HorizontalAlignment::Right:
      return right - offset - bounds.Extents().x;
    case HorizontalAlignment::Center:
      // Centring ignores the bounds, and a positive offset moves to the right.
      return (left + right) / 2 + offset;
  }
  return 0;
}

float YPositionWithAlignmentOffset(const Camera& camera, VerticalAlignment alignment, float offset,
                                   const Bounds& bounds) {
  const float bottom = FrustumBottomLeft(camera).y;
  const float top = FrustumTopRight(camera).y;
  switch (alignment) {
    case VerticalAlignment::Up:
      // With the top at 3 and an extent of 1, an offset of 0.5 gives 4.5, wholly above the view.
      // To sit half a unit inside takes -2.5, the full height plus the gap: y is 1.5 and the upper
      // side is at 2.5.
      return top + offset + bounds.Extents().y;
    case VerticalAlignment::Down:
      return bottom - offset - bounds.Extents().y;
    case VerticalAlignment::Center:
      return (bottom + top) / 2 + offset;
  }
  return 0;
}

Vector2 PositionWithAlignmentOffset(const Camera& camera, HorizontalAlignment horizontal, VerticalAlignment vertical,
                                    Vector2 offset, const Bounds& bounds) {
  return {XPositionWithAlignmentOffset(camera, horizontal, offset.x, bounds),
          YPositionWithAlignmentOffset(camera, vertical, offset.y, bounds)};
}

}  // namespace kelmo::ScreenAlign
