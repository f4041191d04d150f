#pragma once

#include <span>
#include <vector>

#include "characters/collision/collider.h"

namespace kelmo {

// One box around the jellies of a carried group; moving it moves them all. It is on no layer, and while they are
// its children neither are they. They must be given another parent, or none, before it goes.
class CompoundCollider final : public ICollider {
 public:
  // Settles at the lower left corner of its members, and tells the owner so.
  CompoundCollider(IColliderOwner& owner, std::span<IColliderOwner* const> members);

  float CollisionDisplacement(const Rect& /*bounds*/, Vector2 /*direction*/) const override { return 0; }

  // The member under a point measured from that corner, or null.
  IColliderOwner* ColliderOwnerAtLocalPosition(Vector2 point) const;

 private:
  std::vector<ICollider*> colliders_;
};

}  // namespace kelmo
