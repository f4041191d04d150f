/*
 * Decides whether a collider's direction set makes it solid to a mover, either by the way the
 * mover goes or by the side it starts from.
 */
#include "characters/collision/collision_direction.h"

#include "characters/collision/collider.h"

namespace kelmo::CollisionDirectionExtensions {

bool IsValidForDirection(CollisionDirection set, Vector2 direction) {
  // All holds none of the Up, Right and Down bits, so the tests below would let such motion
  // through.
  if (set == CollisionDirection::All) return true;
  const bool passes = (direction.x > 0 && !IsRight(set)) || (direction.x < 0 && !IsLeft(set)) ||
                      (direction.y > 0 && !IsUp(set)) || (direction.y < 0 && !IsDown(set));
  if (passes) return false;
  return !NearlyEqual(direction, Vector2(0)) || IsUndirectional(set);
}

bool IsValidBetweenBounds(const ICollider& collider, const Rect& incomingBounds, float epsilon) {
  const CollisionDirection set = collider.CollisionDirection;
  if (set == CollisionDirection::All) return true;
  const Rect solid = collider.Bounds();
  // With epsilon -0.01 and a Down collider whose top is at 2, a box whose bottom is at 1.995
  // counts (-0.005) and one at 1.98 does not (-0.02).
  return (IsDown(set) && incomingBounds.YMin() - solid.YMax() > epsilon) ||
         (IsLeft(set) && incomingBounds.XMin() - solid.XMax() > epsilon) ||
         (IsRight(set) && solid.XMin() - incomingBounds.XMax() > epsilon) ||
         (IsUp(set) && solid.YMin() - incomingBounds.YMax() > epsilon);
}

}  // namespace kelmo::CollisionDirectionExtensions
