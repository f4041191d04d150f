// What a jelly takes from its blueprints. Apart from the rest of Jelly, which tools use without a game scene.

#include "world/jellies.h"
#include "world/jelly/jelly.h"
#include "world/jelly/jelly_hub.h"

namespace kelmo {

JellyBehaviour Jelly::GetFirstBehaviour(kelmo::CompoundType type) {
  // Slot order decides: the first kind with a behaviour wins, and later ones are not looked at.
  for (int slot = 0; slot < type.FilledCount(); ++slot) {
    const JellyBehaviour behaviour = Jellies::JellyHub().BlueprintForType(type[slot]).Behaviour;
    if (behaviour != JellyBehaviour::None) return behaviour;
  }
  return JellyBehaviour::None;
}

JellyRenderType Jelly::GetFirstRenderType(kelmo::CompoundType type) {
  // Goes by the first slot alone, and throws if its kind has no blueprint.
  return Jellies::JellyHub().BlueprintForType(type[0]).RenderType;
}

// The growth still belongs to the blueprint, so the pointer is good only as long as the hub's
// tables.
const TopgrowthBlueprint* Jelly::GetTopGrowth(kelmo::CompoundType type) {
  for (int slot = 0; slot < type.FilledCount(); ++slot)
    if (const auto& growth = Jellies::JellyHub().BlueprintForType(type[slot]).Topgrowth) return growth.get();
  return nullptr;
}

const TopgrowthBlueprint* Jelly::GetValidTopGrowth(int connections, kelmo::CompoundType type) {
  // A jelly joined to one above it has no free top for anything to grow on.
  return JellyConnectionExtensions::HasUp(connections) ? nullptr : GetTopGrowth(type);
}

JellyRenderType CompoundType::GetRenderType() const {
  return FilledCount() > 1 ? JellyRenderType::MULTI : Jelly::GetFirstRenderType(*this);
}

}  // namespace kelmo
