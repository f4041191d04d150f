#pragma once

#include <optional>

#include "engine/math/rect.h"

namespace kelmo {

struct Ray {
  Vector3 origin;
  Vector3 direction = kForward;

  Vector3 At(float distance) const { return origin + direction * distance; }

  // The distance to a plane, if it lies ahead.
  std::optional<float> HitPlane(const Vector3& point, const Vector3& normal) const;
  std::optional<float> HitSphere(const Vector3& center, float radius) const;
};

// A box along the axes.
struct Bounds {
  Vector3 min;
  Vector3 max;

  static Bounds Around(const Vector3& center, const Vector3& size) {
    return {center - size / 2.f, center + size / 2.f};
  }

  Vector3 Center() const { return (min + max) / 2.f; }
  Vector3 Size() const { return max - min; }
  Vector3 Extents() const { return Size() / 2.f; }
  Rect ToRect() const { return Rect::MinMax(min, max); }

  void Encapsulate(const Bounds& other) { *this = {glm::min(min, other.min), glm::max(max, other.max)}; }
  void Encapsulate(const Vector3& point) { Encapsulate({point, point}); }

  // The box around this one once it is transformed.
  Bounds Transformed(const Matrix4& matrix) const;

  // The distance along the ray at which it enters.
  std::optional<float> Hit(const Ray& ray) const;
};

}  // namespace kelmo
