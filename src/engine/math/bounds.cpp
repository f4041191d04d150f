/*
 * Finds how far along a ray a plane, sphere or box is met, in the measure that Ray::At takes, and
 * fits a new box around a transformed one.
 */
#include "engine/math/bounds.h"

#include <limits>

namespace kelmo {

std::optional<float> Ray::HitPlane(const Vector3& point, const Vector3& normal) const {
  const float approach = glm::dot(direction, normal);
  if (approach == 0) return std::nullopt;
  const float distance = glm::dot(point - origin, normal) / approach;
  return distance >= 0 ? std::optional(distance) : std::nullopt;
}

std::optional<float> Ray::HitSphere(const Vector3& center, float radius) const {
  // This projection is a distance along the ray only if the direction has length 1.
  const float nearest = glm::dot(center - origin, direction);
  const float halfChordSquared = radius * radius - LengthSquared(At(nearest) - center);
  if (nearest < 0 || halfChordSquared < 0) return std::nullopt;
  return std::max(nearest - std::sqrt(halfChordSquared), 0.f);
}

Bounds Bounds::Transformed(const Matrix4& matrix) const {
  const Vector3 center = TransformPoint(matrix, Center());
  const Vector3 half = Extents();
  // Absolute axes add up to the farthest corner: a half size of (1, 1, 0) turned 45 degrees about
  // z reaches 1.41 in x and y.
  const Vector3 reach = glm::abs(matrix[0]) * half.x + glm::abs(matrix[1]) * half.y + glm::abs(matrix[2]) * half.z;
  return {center - reach, center + reach};
}

std::optional<float> Bounds::Hit(const Ray& ray) const {
  float enter = 0;
  float leave = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to these two faces would divide by zero; it misses unless it starts between
    // them.
    if (ray.direction[axis] == 0) {
      if (ray.origin[axis] < min[axis] || ray.origin[axis] > max[axis]) return std::nullopt;
      continue;
    }
    const float a = (min[axis] - ray.origin[axis]) / ray.direction[axis];
    const float b = (max[axis] - ray.origin[axis]) / ray.direction[axis];
    // For a box at 2..4 and a ray from 0, direction 1 gives a hit at 2; direction -1 leaves at -2,
    // below the initial enter of 0, and misses.
    enter = std::max(enter, std::min(a, b));
    leave = std::min(leave, std::max(a, b));
  }
  return enter <= leave ? std::optional(enter) : std::nullopt;
}

}  // namespace kelmo
