/*
 * Builds a map from object type to blueprint out of the merge recipes' results and the
 * prepopulated list, and tracks the largest footprint on the way. Lookups by type and LargestSize
 * run Setup themselves, while GetAllBlueprints returns just what has been gathered so far.
 */
#include "characters/objects/jobject_hub.h"

#include "engine/io/log.h"
#include "world/jellies.h"
#include "world/jelly/jelly_hub.h"
#include "world/jelly/jelly_merge_database.h"

namespace kelmo {

void JObjectHub::Setup() {
  if (!typeToBlueprint_.empty()) return;
  for (const JellyMergeCase& recipe : Jellies::JellyHub().JellyMergeDatabase().MergeCases) {
    AddRes(recipe.Result);
    for (const Blueprint* alternative : recipe.AlternativeResult) AddRes(alternative);
  }
  for (const JObjectBlueprint* blueprint : PrepopulatedObjects) AddRes(blueprint);
}

void JObjectHub::AddRes(const Blueprint* blueprint) {
  // A recipe may also give something that is no object; the cast is then null and it is passed
  // over.
  const auto* object = dynamic_cast<const JObjectBlueprint*>(blueprint);
  // The first blueprint of a type stays, so recipe results go before prepopulated objects.
  if (object && !typeToBlueprint_.emplace(object->Type, object).second) {
    Log::Error("Ignoring a second blueprint for type {}", ToString(object->Type));
  } else if (object) {
    // Width and height grow separately: footprints of 3 by 1 and 1 by 2 give 3 by 2.
    largestSize_ = glm::max(largestSize_, object->Size);
  }
}

const JObjectBlueprint* JObjectHub::BlueprintForType(JObjectType type) {
  // The world is opened before the hub's turn to be set up, and may read a section at once.
  Setup();
  const auto found = typeToBlueprint_.find(type);
  if (found != typeToBlueprint_.end()) return found->second;
  Log::Warning("Could not find blueprint for type {}", ToString(type));
  return nullptr;
}

Vector2 JObjectHub::LargestSize() {
  Setup();
  return largestSize_;
}

std::vector<const JObjectBlueprint*> JObjectHub::GetAllBlueprints() const {
  std::vector<const JObjectBlueprint*> all;
  all.reserve(typeToBlueprint_.size());
  for (const auto& [type, blueprint] : typeToBlueprint_) all.push_back(blueprint);
  return all;
}

}  // namespace kelmo
