/*
 * Reduces an object's total bounds to a circle: extents of 2 by 1 give a radius of 2, and depth is
 * ignored.
 */
#include "interface/layout/sphere.h"

#include "engine/graphics/mesh_renderer.h"

namespace kelmo {

Sphere Sphere::BoundingSphereForObject(const SceneObject& object) {
  const Bounds bounds = TotalBounds(object, true);
  return {std::max(bounds.Extents().x, bounds.Extents().y), bounds.Center() - object.Position()};
}

}  // namespace kelmo
