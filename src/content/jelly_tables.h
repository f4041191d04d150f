#pragma once

#include <vector>

#include "world/jelly/jelly_blueprint.h"
#include "world/jelly/jelly_merge_database.h"

namespace kelmo {

class JellyHub;
class TextTable;
struct JObjectBlueprint;

// The kinds of jelly, the recipes, and what the player starts with. The recipes point into `kinds`.
struct JellyTables {
  // Throws an AssetError that names the entry at fault.
  JellyTables(const TextTable& kindTable, const TextTable& recipeTable);
  JellyTables(const JellyTables&) = delete;
  JellyTables& operator=(const JellyTables&) = delete;

  std::vector<JellyBlueprint> kinds;  // In order of type, from Grass.
  JellyMergeDatabase mergeDatabase;
  std::vector<JellyType> startingKinds;  // On the toolbar, from the left.
  std::vector<const JObjectBlueprint*> startingObjects;
};

// The game's own, read at the first call.
const JellyTables& LoadJellyTables();

void FillJellyHub(JellyHub& hub);

}  // namespace kelmo
