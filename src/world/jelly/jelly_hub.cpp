#include "world/jelly/jelly_hub.h"

#include <algorithm>
#include <stdexcept>

namespace kelmo {

void JellyHub::SetTables(std::span<const JellyBlueprint> blueprints, const kelmo::JellyMergeDatabase& database) {
  database_ = &database;
  for (const JellyBlueprint& blueprint : blueprints)
    typeToBlueprint_.at(static_cast<size_t>(blueprint.Type)) = &blueprint;
  for (const JellyMergeCase& mergeCase : database.MergeCases)
    if (const auto* kind = dynamic_cast<const JellyBlueprint*>(mergeCase.Result)) mergeResults_.push_back(kind);
}

const JellyBlueprint& JellyHub::BlueprintForType(JellyType type) const {
  const JellyBlueprint* blueprint = IsKnown(type) ? typeToBlueprint_[static_cast<size_t>(type)] : nullptr;
  if (!blueprint) throw std::out_of_range("No blueprint for jelly type " + ToString(type));
  return *blueprint;
}

bool JellyHub::IsJellyTypeMergeResult(JellyType type) const {
  return std::ranges::find(mergeResults_, type, &JellyBlueprint::Type) != mergeResults_.end();
}

}  // namespace kelmo
