#pragma once

#include <cstdint>

#include "characters/collision/collider.h"
#include "world/jelly/jelly.h"

namespace kelmo {

// A collider around a copy of one cell. Jellies have no standing colliders: the pool lends one of these to whoever
// asks about a cell, and whoever receives one gives it back (ObjectPool::ReleaseJellyController) exactly once.
class JellyController final : public IColliderOwner {
 public:
  JellyController();

  void SetData(std::int64_t jellyAsInt, Vector2 position);
  void PrepareForReuse();

  // The lower-left corner of the cell.
  Vector2 Position() const { return collider_.Position(); }
  ICollider& Collider() override { return collider_; }

  kelmo::Jelly Jelly;

 private:
  PrimitiveCollider collider_;
};

}  // namespace kelmo
