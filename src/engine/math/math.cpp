/*
 * Builds, blends and takes apart rotations, directions and matrices on top of glm. Axes and
 * directions too short to use get a defined result before glm could divide by zero. Both
 * quaternion blends go through NearerTwin first, so they share one rule for which way round to
 * turn.
 */
#include "engine/math/math.h"

#include <glm/gtc/matrix_transform.hpp>

namespace kelmo {
namespace {

// A quaternion and its negative are the same rotation, but a blend towards one with a negative dot
// goes the long way round.
Quaternion NearerTwin(const Quaternion& from, const Quaternion& to) {
  // The margin keeps rounding from choosing the side of an exact half turn.
  return glm::dot(from, to) < -1e-5f ? -to : to;
}

Vector3 AnyPerpendicular(const Vector3& unit) {
  // The cross product with a nearly parallel axis is close to zero, so a vector near x is crossed
  // with up instead.
  return glm::normalize(glm::cross(unit, std::abs(unit.x) < 0.9f ? kRight : kUp));
}

}  // namespace

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 unit = Normalized(axis);
  return unit == Vector3(0) ? Quaternion() : glm::angleAxis(glm::radians(degrees), unit);
}

Quaternion Euler(const Vector3& degrees) {
  const Vector3 angles = glm::radians(degrees);
  return glm::angleAxis(angles.y, kUp) * glm::angleAxis(angles.x, kRight) * glm::angleAxis(angles.z, kForward);
}

Vector3 EulerAngles(const Quaternion& rotation) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  const float cosPitch = std::hypot(m[0][1], m[1][1]);
  const float pitch = std::atan2(-m[2][1], cosPitch);
  // Looking straight up or down, yaw and roll are one turn; it is all given to the yaw.
  const Vector3 radians = cosPitch > 1e-4f ? Vector3(pitch, std::atan2(m[2][0], m[2][2]), std::atan2(m[0][1], m[1][1]))
                                           : Vector3(pitch, std::atan2(-m[0][2], m[0][0]), 0);
  // atan2 can give negative angles: -90 becomes 270, while a rounding error such as -0.0005
  // becomes 0 and not 359.9995.
  const auto wrap = [](float degrees) { return degrees < -1e-3f ? degrees + 360 : std::max(degrees, 0.f); };
  const Vector3 degrees = glm::degrees(radians);
  return {wrap(degrees.x), wrap(degrees.y), wrap(degrees.z)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 z = Normalized(forward);
  if (z == Vector3(0)) return {};
  Vector3 x = Normalized(glm::cross(up, z));
  // Up is parallel to forward here and cannot settle the turn about it, so any side will do.
  if (x == Vector3(0)) x = AnyPerpendicular(z);
  return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

float AngleBetween(const Quaternion& a, const Quaternion& b) {
  // The absolute value treats twins as equal, which keeps the result in 0..180; the minimum stops
  // a dot rounded above 1 from giving NaN.
  return glm::degrees(2 * std::acos(std::min(std::abs(glm::dot(a, b)), 1.f)));
}

Quaternion Lerp(const Quaternion& from, const Quaternion& to, float t) {
  t = Clamp01(t);
  return glm::normalize(from * (1 - t) + NearerTwin(from, to) * t);
}

Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t) {
  // Unlike glm::slerp, mix does not choose the shorter arc itself, so the choice of NearerTwin
  // stands.
  return glm::normalize(glm::mix(from, NearerTwin(from, to), Clamp01(t)));
}

Vector3 Slerp(const Vector3& from, const Vector3& to, float t) {
  const Vector3 a = Normalized(from);
  const Vector3 b = Normalized(to);
  const float cosine = std::clamp(glm::dot(a, b), -1.f, 1.f);
  if (a == Vector3(0) || b == Vector3(0) || cosine > 0.9999f) return Lerp(from, to, t);
  // The part of b at right angles to a. From (2, 0, 0) to (0, 4, 0) at 0.5, the angle is 45
  // degrees and the length 3: about (2.12, 2.12, 0).
  const Vector3 side = cosine < -0.9999f ? AnyPerpendicular(a) : glm::normalize(b - a * cosine);
  const float angle = std::acos(cosine) * Clamp01(t);
  return (a * std::cos(angle) + side * std::sin(angle)) * Lerp(glm::length(from), glm::length(to), t);
}

Matrix4 Compose(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  const glm::mat3 axes = glm::mat3_cast(rotation);
  return {Vector4(axes[0] * scale.x, 0), Vector4(axes[1] * scale.y, 0), Vector4(axes[2] * scale.z, 0),
          Vector4(position, 1)};
}

Matrix4 Ortho(float left, float right, float bottom, float top, float near, float far) {
  // Depth runs from -1 at near to 1 at far.
  return glm::orthoLH_NO(left, right, bottom, top, near, far);
}

}  // namespace kelmo
