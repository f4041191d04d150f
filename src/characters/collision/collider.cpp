/*
 * Answers overlap questions for solid and inverted boxes, and keeps a collider's place, parent and
 * ignore list. The solid tests hand the box at Position() to RectExtensions; the inverted ones
 * turn the answer round, so that everything beyond the box is solid.
 */
#include "characters/collision/collider.h"

#include <algorithm>

#include "framework/values/rect_extensions.h"

namespace kelmo {

bool ICollider::Collides(const Rect& bounds) const { return RectExtensions::HitTest(Bounds(), bounds); }

bool ICollider::Collides(Vector2 point) const { return RectExtensions::HitTest(Bounds(), point); }

void ICollider::SetParent(ICollider* parent) {
  parent_ = parent;
  // The offset comes from the collider's own stored position: at (5, 2) under a parent at (3, 2)
  // it is (2, 0). Clearing the parent brings back whatever SetPosition last stored, not the place
  // the parent carried it to.
  localPosition_ = parent ? position_ - parent->Position() : Vector2(0);
}

void ICollider::SetPosition(Vector2 position) {
  position_ = position;
  owner_->ColliderMovedToPosition(position);
}

void ICollider::StopIgnoreCollider(const ICollider* collider) {
  const auto found = std::ranges::find(ignoredColliders_, collider);
  // Takes out one entry only, so a collider ignored twice needs two calls.
  if (found != ignoredColliders_.end()) ignoredColliders_.erase(found);
}

bool ICollider::IsColliderIgnored(const ICollider* collider) const {
  return std::ranges::find(ignoredColliders_, collider) != ignoredColliders_.end();
}

PrimitiveCollider::PrimitiveCollider(IColliderOwner& owner, Vector2 position, const Rect& localBounds,
                                     CollisionLayer layer, CollisionLayer layerMask,
                                     kelmo::CollisionDirection direction)
    : ICollider(owner, position) {
  SetLocalBounds(localBounds);
  SetLayer(layer);
  SetLayerMask(layerMask);
  CollisionDirection = direction;
}

float PrimitiveCollider::CollisionDisplacement(const Rect& bounds, Vector2 direction) const {
  return RectExtensions::Displacement(Bounds(), bounds, direction);
}

bool InvertedPrimitiveCollider::Collides(const Rect& bounds) const {
  return !RectExtensions::Contains(Bounds(), bounds);
}

bool InvertedPrimitiveCollider::Collides(Vector2 point) const { return !PrimitiveCollider::Collides(point); }

float InvertedPrimitiveCollider::CollisionDisplacement(const Rect& bounds, Vector2 direction) const {
  // Only an overhang on the side that the box moves towards counts.
  return std::max(0.f, glm::dot(direction, DistanceOutside(Bounds(), bounds)));
}

Vector2 DistanceOutside(const Rect& area, const Rect& bounds) {
  // When `bounds` is wider than `area` both terms can count on one axis: 0 to 10 against -1 to 12
  // gives -1 + 2 = 1.
  return glm::min(bounds.Min() - area.Min(), 0.f) + glm::max(bounds.Max() - area.Max(), 0.f);
}

}  // namespace kelmo
