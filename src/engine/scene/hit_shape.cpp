/*
 * Tests rays against boxes and spheres placed by their objects' transforms, and picks the nearest
 * hit over all scenes.
 */
#include "engine/scene/hit_shape.h"

#include "engine/scene/scenes.h"

namespace kelmo {

std::optional<float> HitShape::Raycast(const Ray& ray, float reach) const {
  const std::optional<float> distance = IsActiveAndEnabled() ? Hit(ray) : std::nullopt;
  return distance && *distance <= reach ? distance : std::nullopt;
}

HitShape* HitShape::Nearest(const Ray& ray, float reach) {
  HitShape* nearest = nullptr;
  Scenes::All().ForEachInChildren<HitShape>([&](HitShape& shape) {
    if (const auto distance = shape.Raycast(ray, reach)) {
      nearest = &shape;
      // Each hit shortens the reach for the rest: after one at 10, a shape at 12 no longer counts,
      // and one at 7 replaces it.
      reach = *distance;
    }
  });
  return nearest;
}

Bounds HitBox::WorldBounds() const { return box.Transformed(Object().LocalToWorld()); }

std::optional<float> HitBox::Hit(const Ray& ray) const {
  // An axis scaled to 0 makes the matrix singular, so there is no inverse to carry the ray into
  // the box's space.
  if (glm::determinant(Object().LocalToWorld()) == 0) return std::nullopt;
  // The direction is not normalised again, so the distance stays the world's.
  const Matrix4 toLocal = glm::inverse(Object().LocalToWorld());
  return box.Hit({TransformPoint(toLocal, ray.origin), toLocal * Vector4(ray.direction, 0)});
}

Bounds HitSphere::WorldBounds() const {
  const Vector3 scale = glm::abs(Object().Scale());
  // The largest axis decides: radius 0.5 at scale (1, -3, 2) gives a cube 3 wide.
  return Bounds::Around(Object().TransformPoint(center_), Vector3(2 * radius_ * std::max({scale.x, scale.y, scale.z})));
}

std::optional<float> HitSphere::Hit(const Ray& ray) const {
  const Bounds bounds = WorldBounds();
  return ray.HitSphere(bounds.Center(), bounds.Extents().x);
}

}  // namespace kelmo
