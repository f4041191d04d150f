/*
 * Wraps the members' colliders in one parent whose box covers them all. The box is placed before
 * the members are attached, so that this first move does not carry them along.
 */
#include "characters/collision/compound_collider.h"

#include "framework/values/rect_extensions.h"

namespace kelmo {

CompoundCollider::CompoundCollider(IColliderOwner& owner, std::span<IColliderOwner* const> members)
    : ICollider(owner, {}) {
  // Starts from a real member's box, since an empty one would draw the origin into the union.
  Rect whole = members.empty() ? Rect{} : members.front()->Collider().Bounds();
  for (IColliderOwner* member : members) {
    colliders_.push_back(&member->Collider());
    whole = RectExtensions::Encapsulate(whole, member->Collider().Bounds());
  }
  SetPosition(whole.Min());
  SetLocalBounds(Rect::At({}, whole.Size()));
  for (ICollider* collider : colliders_) collider->SetParent(this);
}

IColliderOwner* CompoundCollider::ColliderOwnerAtLocalPosition(Vector2 point) const {
  for (const ICollider* collider : colliders_) {
    if (collider->BoundsAt(collider->LocalPosition()).Contains(point)) return &collider->Owner();
  }
  return nullptr;
}

}  // namespace kelmo
