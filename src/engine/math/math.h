#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

// Space is left-handed: x right, y up, and the cameras look along +z. Angles are in degrees.
namespace kelmo {

using Vector2 = glm::vec2;  // Starts as zero.
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  // Starts as the identity.
using Matrix4 = glm::mat4;

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr Vector3 kRight{1, 0, 0};
inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kForward{0, 0, 1};

constexpr float Clamp01(float value) { return std::clamp(value, 0.f, 1.f); }

// Zero counts as positive.
constexpr float Sign(float value) { return value >= 0 ? 1.f : -1.f; }

inline int FloorToInt(float value) { return static_cast<int>(std::floor(value)); }
inline int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }

// Halves go to the even neighbour.
inline int RoundToInt(float value) { return static_cast<int>(std::nearbyint(value)); }

// Wraps into 0..length, negative values too.
inline float Repeat(float value, float length) { return value - std::floor(value / length) * length; }

template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
  return from + (to - from) * t;
}

template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
  return LerpUnclamped(from, to, Clamp01(t));
}

constexpr float Lerp(float from, float to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }

// Where `value` lies between the two, clamped to 0..1.
constexpr float InverseLerp(float from, float to, float value) {
  return from == to ? 0 : Clamp01((value - from) / (to - from));
}

constexpr float SmoothStep(float t) {
  t = Clamp01(t);
  return t * t * (3 - 2 * t);
}

template <glm::length_t N>
float LengthSquared(const glm::vec<N, float>& vector) {
  return glm::dot(vector, vector);
}

// Equality as movement understands it: closer than 1e-5.
template <glm::length_t N>
bool NearlyEqual(const glm::vec<N, float>& a, const glm::vec<N, float>& b) {
  return LengthSquared(a - b) < 1e-10f;
}

// Equal but for rounding.
inline bool NearlyEqual(float a, float b) { return std::abs(a - b) <= 1e-6f * std::max(std::abs(a), std::abs(b)); }

// A vector too short to have a direction gives zero.
template <glm::length_t N>
glm::vec<N, float> Normalized(const glm::vec<N, float>& vector) {
  const float length = glm::length(vector);
  return length > 1e-5f ? vector / length : glm::vec<N, float>(0);
}

template <glm::length_t N>
bool IsFinite(const glm::vec<N, float>& vector) {
  return !glm::any(glm::isnan(vector)) && !glm::any(glm::isinf(vector));
}

// Turns about z, then x, then y.
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler({x, y, z}); }

// The inverse of Euler, each angle in 0..360.
Vector3 EulerAngles(const Quaternion& rotation);

Quaternion AngleAxis(float degrees, const Vector3& axis);

// Turns +z to `forward`; the identity when that is zero.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);

float AngleBetween(const Quaternion& a, const Quaternion& b);

// Both take the shorter arc and clamp their factor. A half turn always goes the same way round.
Quaternion Lerp(const Quaternion& from, const Quaternion& to, float t);
Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t);

// Turns the direction and lerps the length; safe for equal, opposite and zero vectors.
Vector3 Slerp(const Vector3& from, const Vector3& to, float t);

// Scales, then turns, then moves.
Matrix4 Compose(const Vector3& position, const Quaternion& rotation = {}, const Vector3& scale = Vector3(1));

inline Vector3 TransformPoint(const Matrix4& matrix, const Vector3& point) { return matrix * Vector4(point, 1); }

// An orthographic projection of the box in front of a camera.
Matrix4 Ortho(float left, float right, float bottom, float top, float near, float far);

}  // namespace kelmo
