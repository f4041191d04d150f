#pragma once

#include "engine/math/math.h"

namespace kelmo {

class SceneObject;

// The touch area of a round thing, as seen from the front.
struct Sphere {
  float radius = 0;
  Vector2 center;

  // Spans the object's larger side; its centre is relative to the object's position.
  static Sphere BoundingSphereForObject(const SceneObject& object);

  bool IsValid() const { return radius > 0; }
  Sphere Translate(Vector2 translation) const { return {radius, center + translation}; }
  // Translates it and scales its radius.
  Sphere TS(Vector2 translation, float scale) const { return {radius * scale, center + translation}; }
  // A point on the rim is outside.
  bool Contains(Vector2 point) const { return LengthSquared(point - center) < radius * radius; }
};

}  // namespace kelmo
