#pragma once

#include "engine/math/bounds.h"
#include "engine/scene/component.h"

namespace kelmo {

// A volume, in its object's own space, that a finger's ray can hit. There is no physics.
class HitShape : public Component {
 public:
  static constexpr float kReach = 1000;

  // The distance to it; nothing while it is inactive or disabled.
  std::optional<float> Raycast(const Ray& ray, float reach = kReach) const;

  // The nearest shape of the scene along the ray.
  static HitShape* Nearest(const Ray& ray, float reach = kReach);

  virtual Bounds WorldBounds() const = 0;

 private:
  virtual std::optional<float> Hit(const Ray& ray) const = 0;
};

class HitBox final : public HitShape {
 public:
  explicit HitBox(const Vector3& size, const Vector3& center = {}) : box(Bounds::Around(center, size)) {}

  Bounds WorldBounds() const override;

  Bounds box;

 private:
  std::optional<float> Hit(const Ray& ray) const override;
};

class HitSphere final : public HitShape {
 public:
  explicit HitSphere(float radius, const Vector3& center = {}) : radius_(radius), center_(center) {}

  Bounds WorldBounds() const override;

 private:
  std::optional<float> Hit(const Ray& ray) const override;

  float radius_;
  Vector3 center_;
};

}  // namespace kelmo
