#pragma once

#include "engine/math/math.h"

namespace kelmo {

// A rectangle by its lower left corner and its size.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  static constexpr Rect At(Vector2 corner, Vector2 size) { return {corner.x, corner.y, size.x, size.y}; }
  static constexpr Rect Around(Vector2 center, Vector2 size) { return At(center - size * 0.5f, size); }
  static constexpr Rect MinMax(Vector2 min, Vector2 max) { return At(min, max - min); }

  constexpr float XMin() const { return x; }
  constexpr float YMin() const { return y; }
  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {XMax(), YMax()}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }

  // The lower edges count and the upper ones do not, so tiles share no point.
  constexpr bool Contains(Vector2 point) const {
    return point.x >= x && point.x < XMax() && point.y >= y && point.y < YMax();
  }

  // Touching is not overlapping.
  constexpr bool Overlaps(const Rect& other) const {
    return other.XMax() > x && other.x < XMax() && other.YMax() > y && other.y < YMax();
  }

  bool operator==(const Rect&) const = default;
};

}  // namespace kelmo
