#pragma once

#include <vector>

#include "characters/collision/collision_system.h"
#include "framework/values/jelly_type.h"

namespace kelmo {

class JellyController;

// Keeps the jelly controllers that a query lends, until it is told to give them back.
class JellyControllerCollector final : public CollisionSystem::IColliderVisitor {
 public:
  void Visit(ICollider& collider) override;

  int Count() const { return static_cast<int>(CollectedJellyControllers.size()); }
  JellyController& operator[](int index) const { return *CollectedJellyControllers[static_cast<std::size_t>(index)]; }
  // Forgets them: the caller has taken over the loans.
  void Reset() { CollectedJellyControllers.clear(); }
  void ReleaseJellyControllers();

  std::vector<JellyController*> CollectedJellyControllers;
};

// Notes what the jellies of a query do, and gives each back at once.
class JellyBehaviourCollector final : public CollisionSystem::IColliderVisitor {
 public:
  void Visit(ICollider& collider) override;

  bool Contains(JellyBehaviour behaviour) const { return (behaviours_ & Bit(behaviour)) != 0; }
  void Reset() { behaviours_ = 0; }

 private:
  static unsigned Bit(JellyBehaviour behaviour) { return 1U << static_cast<unsigned>(behaviour); }

  unsigned behaviours_ = 0;
};

}  // namespace kelmo
