#pragma once

#include <array>
#include <span>
#include <vector>

#include "framework/lifecycle/master_behaviour.h"
#include "world/jelly/jelly_blueprint.h"
#include "world/jelly/jelly_merge_database.h"

namespace kelmo {

// The game scene's table of jelly kinds and recipes.
class JellyHub : public SubComponent {
 public:
  // Called while the scene is built, as loading a world asks for blueprints before the hub's turn to be set up.
  // The tables must outlive the hub. Throws an AssetError for a kind listed twice, or made by two recipes.
  void SetTables(std::span<const JellyBlueprint> blueprints, const kelmo::JellyMergeDatabase& database);

  // Throws for a kind without a blueprint.
  const JellyBlueprint& BlueprintForType(JellyType type) const;
  const kelmo::JellyMergeDatabase& JellyMergeDatabase() const { return *database_; }

  // Only a recipe's main result counts, not its alternatives.
  bool IsJellyTypeMergeResult(JellyType type) const;
  std::span<const JellyBlueprint* const> GetMergeResultJellyBlueprints() const { return mergeResults_; }

 private:
  const kelmo::JellyMergeDatabase* database_ = nullptr;
  std::array<const JellyBlueprint*, kJellyTypeNames.size()> typeToBlueprint_{};
  std::vector<const JellyBlueprint*> mergeResults_;
};

}  // namespace kelmo
