/*
 * Ties a borrowed jelly to a unique_ptr whose deleter returns it to the scene's pool instead of
 * destroying it.
 */
#include "characters/collision/lent_jelly.h"

#include "framework/pools/object_pool.h"
#include "world/jellies.h"
#include "world/jelly/jelly_controller.h"

namespace kelmo {

void GiveJellyBack::operator()(JellyController* jelly) const { Jellies::ObjectPool().ReleaseJellyController(jelly); }

LentJelly TakeLentJelly(ICollider& collider) { return LentJelly(collider.OwnerAs<JellyController>()); }

}  // namespace kelmo
