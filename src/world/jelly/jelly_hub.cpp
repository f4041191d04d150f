#include "world/jelly/jelly_hub.h"

#include <algorithm>
#include <stdexcept>

#include "engine/io/files.h"

namespace kelmo {

// A kind with two blueprints, or made by two recipes, would look or come about by whichever came last: the tables
// are wrong, and the game does not start on them.
void JellyHub::SetTables(std::span<const JellyBlueprint> blueprints, const kelmo::JellyMergeDatabase& database) {
  database_ = &database;
  typeToBlueprint_ = {};
  mergeResults_.clear();
  for (const JellyBlueprint& blueprint : blueprints) {
    const JellyBlueprint*& entry = typeToBlueprint_.at(static_cast<size_t>(blueprint.Type));
    if (entry) throw AssetError("Two blueprints for the jelly kind " + ToString(blueprint.Type) + ".");
    entry = &blueprint;
  }
  for (const JellyMergeCase& mergeCase : database.MergeCases) {
    const auto* kind = dynamic_cast<const JellyBlueprint*>(mergeCase.Result);
    if (!kind) continue;
    if (IsJellyTypeMergeResult(kind->Type))
      throw AssetError("The recipe " + mergeCase.Name + " makes " + ToString(kind->Type) + ", as an earlier one does.");
    mergeResults_.push_back(kind);
  }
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
