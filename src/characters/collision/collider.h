#pragma once

#include <vector>

#include "characters/collision/collision_direction.h"
#include "characters/collision/collision_layer.h"
#include "engine/math/rect.h"

namespace kelmo {

// A thing with a collider: a character, a jelly, an object, a platform, a carried group or the world.
class IColliderOwner {
 public:
  virtual ~IColliderOwner() = default;

  virtual ICollider& Collider() = 0;
  virtual void ColliderMovedToPosition(Vector2 /*position*/) {}
  // This one, moving along the signed axis `direction`, touched `owner`.
  virtual void OnCollide(IColliderOwner& /*owner*/, Vector2 /*direction*/) {}
};

// An upright rectangle that answers geometric questions. Only its owner and the collision system move it.
class ICollider {
 public:
  ICollider(const ICollider&) = delete;
  ICollider& operator=(const ICollider&) = delete;
  virtual ~ICollider() = default;

  // Edges that only touch do not collide.
  virtual bool Collides(const Rect& bounds) const;
  virtual bool Collides(Vector2 point) const;
  // How far a box that came in along `direction` must go back to stand clear.
  virtual float CollisionDisplacement(const Rect& bounds, Vector2 direction) const = 0;

  IColliderOwner& Owner() const { return *owner_; }
  // The owner if it is a T, or null.
  template <class T>
  T* OwnerAs() const {
    return dynamic_cast<T*>(owner_);
  }

  // While it has a parent, a collider reports the parent's layers and moves with it.
  ICollider* Parent() const { return parent_; }
  void SetParent(ICollider* parent);
  Vector2 LocalPosition() const { return localPosition_; }

  Vector2 Position() const { return parent_ ? parent_->Position() + localPosition_ : position_; }
  // Tells the owner, which moves its view.
  void SetPosition(Vector2 position);

  const Rect& LocalBounds() const { return localBounds_; }
  void SetLocalBounds(const Rect& bounds) { localBounds_ = bounds; }
  Rect BoundsAt(Vector2 position) const { return Rect::At(localBounds_.Min() + position, localBounds_.Size()); }
  Rect Bounds() const { return BoundsAt(Position()); }

  CollisionLayer Layer() const { return parent_ ? parent_->Layer() : layer_; }
  void SetLayer(CollisionLayer layer) { layer_ = layer; }
  // The layers that stop this collider when it moves.
  CollisionLayer LayerMask() const { return parent_ ? parent_->LayerMask() : layerMask_; }
  void SetLayerMask(CollisionLayer mask) { layerMask_ = mask; }

  // Ignoring is counted. The addresses are only ever compared, so an ignored collider may be long gone.
  void IgnoreCollider(const ICollider* collider) { ignoredColliders_.push_back(collider); }
  void StopIgnoreCollider(const ICollider* collider);
  bool IsColliderIgnored(const ICollider* collider) const;

  kelmo::CollisionDirection CollisionDirection = kelmo::CollisionDirection::All;
  bool Active = false;       // Only active characters are moved.
  Vector2 Velocity;          // The owner's own motion, in cells a second.
  Vector2 ExternalVelocity;  // What a platform or a conveyor adds.
  Vector2 TmpVelocity;       // The solver's: the way left to go in this pass.
  Vector2 TmpPosition;       // The solver's: how far it has got.

 protected:
  ICollider(IColliderOwner& owner, Vector2 position) : owner_(&owner), position_(position) {}

 private:
  IColliderOwner* owner_;
  Vector2 position_;
  ICollider* parent_ = nullptr;
  Vector2 localPosition_;
  Rect localBounds_;
  CollisionLayer layer_ = CollisionLayer::None;
  CollisionLayer layerMask_ = CollisionLayer::None;
  std::vector<const ICollider*> ignoredColliders_;
};

// A solid box. Making one does not tell the owner where it is.
class PrimitiveCollider : public ICollider {
 public:
  PrimitiveCollider(IColliderOwner& owner, Vector2 position, const Rect& localBounds, CollisionLayer layer,
                    CollisionLayer layerMask = CollisionLayer::None,
                    kelmo::CollisionDirection direction = kelmo::CollisionDirection::All);

  float CollisionDisplacement(const Rect& bounds, Vector2 direction) const override;
};

// A box that is solid everywhere outside itself: the edge of the world.
class InvertedPrimitiveCollider final : public PrimitiveCollider {
 public:
  InvertedPrimitiveCollider(IColliderOwner& owner, Vector2 position, const Rect& localBounds, CollisionLayer layer,
                            CollisionLayer layerMask = CollisionLayer::None)
      : PrimitiveCollider(owner, position, localBounds, layer, layerMask) {}

  bool Collides(const Rect& bounds) const override;
  bool Collides(Vector2 point) const override;
  float CollisionDisplacement(const Rect& bounds, Vector2 direction) const override;
};

// How far `bounds` sticks out of `area`: negative past the lower edges, zero inside.
Vector2 DistanceOutside(const Rect& area, const Rect& bounds);

}  // namespace kelmo
