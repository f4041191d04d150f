#pragma once

#include <algorithm>

#include "engine/math/bounds.h"
#include "engine/math/rect.h"

// The rectangle arithmetic that collision rests on. Hit tests exclude the edges; Contains includes them.
namespace kelmo::RectExtensions {

inline Rect Translate(const Rect& rect, float x, float y) { return {rect.x + x, rect.y + y, rect.width, rect.height}; }
inline Rect Translate(const Rect& rect, Vector2 by) { return Translate(rect, by.x, by.y); }

// Grows by the margin on every side.
inline Rect Expand(const Rect& rect, Vector2 margin) {
  return {rect.x - margin.x, rect.y - margin.y, rect.width + 2 * margin.x, rect.height + 2 * margin.y};
}
inline Rect Expand(const Rect& rect, float margin) { return Expand(rect, Vector2(margin)); }

// Grows by (scale - 1) of its size on every side, so the size becomes (2 scale - 1) times as large.
inline Rect Scale(const Rect& rect, float scale) { return Expand(rect, rect.Size() * (scale - 1)); }

inline Rect Encapsulate(const Rect& rect, const Rect& other) {
  return Rect::MinMax(glm::min(rect.Min(), other.Min()), glm::max(rect.Max(), other.Max()));
}
inline Rect Encapsulate(const Rect& rect, Vector2 point) {
  return Rect::MinMax(glm::min(rect.Min(), point), glm::max(rect.Max(), point));
}

inline bool HitTest(const Rect& rect, Vector2 point) {
  return rect.x < point.x && point.x < rect.XMax() && rect.y < point.y && point.y < rect.YMax();
}
inline bool HitTest(const Rect& rect, const Rect& bounds) { return rect.Overlaps(bounds); }
inline bool Contains(const Rect& rect, const Rect& bounds) {
  return rect.x <= bounds.x && rect.XMax() >= bounds.XMax() && rect.y <= bounds.y && rect.YMax() >= bounds.YMax();
}

// How far `rect` must move along the direction to be clear of `bounds`.
inline float Displacement(const Rect& rect, const Rect& bounds, Vector2 direction) {
  const Vector2 overlap = direction.x + direction.y >= 0 ? bounds.Max() - rect.Min() : bounds.Min() - rect.Max();
  return std::max(0.f, glm::dot(direction, overlap));
}

inline Rect RectFromBounds(const Bounds& box) { return box.ToRect(); }

}  // namespace kelmo::RectExtensions
