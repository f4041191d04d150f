#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/math/math.h"

namespace kelmo {

// A cell, a section's column and row, or a size in cells.
struct Vector2i {
  int X = 0;
  int Y = 0;

  constexpr Vector2i() = default;
  constexpr Vector2i(int x, int y) : X(x), Y(y) {}
  // Rounds down, so that a point just left of the origin lies in cell -1.
  explicit Vector2i(Vector2 v) : X(static_cast<int>(std::floor(v.x))), Y(static_cast<int>(std::floor(v.y))) {}

  static const Vector2i zero;
  static const Vector2i right;
  static const Vector2i up;

  constexpr int Area() const { return X * Y; }
  Vector2 ToVector2() const { return {static_cast<float>(X), static_cast<float>(Y)}; }
  Vector2 Add(Vector2 v) const { return ToVector2() + v; }
  // A key that is different for every vector.
  constexpr std::int64_t ToInt64() const { return (std::int64_t{X} << 32) + Y; }
  std::string ToString() const;

  friend constexpr bool operator==(Vector2i, Vector2i) = default;
  friend constexpr Vector2i operator+(Vector2i a, Vector2i b) { return {a.X + b.X, a.Y + b.Y}; }
  friend constexpr Vector2i operator-(Vector2i a, Vector2i b) { return {a.X - b.X, a.Y - b.Y}; }
  friend constexpr Vector2i operator-(Vector2i a) { return {-a.X, -a.Y}; }
  friend constexpr Vector2i operator*(Vector2i a, Vector2i b) { return {a.X * b.X, a.Y * b.Y}; }
  // Truncates toward zero; an axis divided by zero becomes zero.
  friend constexpr Vector2i operator/(Vector2i a, Vector2i b) {
    return {b.X == 0 ? 0 : a.X / b.X, b.Y == 0 ? 0 : a.Y / b.Y};
  }
  friend constexpr Vector2i operator/(Vector2i a, int s) { return a / Vector2i(s, s); }
};

inline constexpr Vector2i Vector2i::zero{0, 0};
inline constexpr Vector2i Vector2i::right{1, 0};
inline constexpr Vector2i Vector2i::up{0, 1};

}  // namespace kelmo
