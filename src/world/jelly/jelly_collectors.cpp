/*
 * Receives the colliders that a query visits, and either stores their controllers for later
 * release or reduces their jellies to behaviour bits.
 */
#include "world/jelly/jelly_collectors.h"

#include "characters/collision/lent_jelly.h"
#include "framework/pools/object_pool.h"
#include "world/jellies.h"
#include "world/jelly/jelly_controller.h"

namespace kelmo {

void JellyControllerCollector::Visit(ICollider& collider) {
  if (auto* controller = collider.OwnerAs<JellyController>()) CollectedJellyControllers.push_back(controller);
}

void JellyControllerCollector::ReleaseJellyControllers() {
  Jellies::ObjectPool().ReleaseJellyControllers(CollectedJellyControllers);
  // Emptied at once, so that a second call cannot return the same loans twice.
  Reset();
}

void JellyBehaviourCollector::Visit(ICollider& collider) {
  if (const LentJelly lent = TakeLentJelly(collider)) behaviours_ |= Bit(lent->Jelly.Behaviour());
}

}  // namespace kelmo
