/*
 * Lets touch records be reused and tells where a touch lies in the world. Begin() raises the
 * generation and Cancel() sets the state; a HeldTouch checks both to learn that its touch is gone.
 * The hit tests turn the screen position into a ray or a world point.
 */
#include "interface/touch/ti_touch.h"

#include "engine/graphics/camera.h"
#include "engine/scene/hit_shape.h"
#include "interface/touch/touch_input_system.h"

namespace kelmo {
namespace {

const Camera& OrMain(const Camera* camera) { return camera ? *camera : *Camera::Main(); }

}  // namespace

void TiTouch::Begin() {
  State = TiTouchState::Press;
  CurrentReceiver = nullptr;
  // A grip taken at generation 3 reads as lost once this makes it 4.
  ++generation_;
}

void TiTouch::Cancel() {
  State = TiTouchState::Cancel;
  CurrentReceiver = nullptr;
}

Ray TiTouch::ToRay(const Camera* camera) const { return OrMain(camera).ScreenPointToRay(Position); }

Vector2 TiTouch::WorldPoint(const Camera* camera) const { return OrMain(camera).ScreenToWorld(Position); }

bool TiTouch::HitTest(const HitShape& shape, const Camera* camera) const {
  return shape.Raycast(ToRay(camera)).has_value();
}

bool TiTouch::HitTest(const Sphere& sphere, const Camera* camera) const { return sphere.Contains(WorldPoint(camera)); }

bool TiTouch::HitTest(const Rect& box, const Camera* camera) const {
  const Vector2 point = WorldPoint(camera);
  // Clamping leaves an inside point unchanged: in a box from 0 to 10, 10 passes, while 11 becomes
  // 10 and fails.
  return glm::clamp(point, box.Min(), box.Max()) == point;
}

bool TiTouch::HitTest(const Bounds& bounds, const Camera* camera) const { return HitTest(bounds.ToRect(), camera); }

Vector3 TiTouch::PositionsAtDepth(float depth, const Camera* camera) const {
  const Ray ray = ToRay(camera);
  const std::optional<float> distance = ray.HitPlane({0, 0, depth}, kForward);
  return distance ? ray.At(*distance) : Vector3(0);
}

void HeldTouch::Release() {
  // A lost record may already serve another finger, which must not be cancelled.
  if (touch_ && !IsLost()) TouchInputSystem::system->ReleaseTouch(*touch_);
  Drop();
}

}  // namespace kelmo
