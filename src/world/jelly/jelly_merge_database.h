#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/values/compound_type.h"
#include "world/jelly/blueprint.h"

namespace kelmo {

// A recipe: the kinds that a merged jelly must hold, and the jelly kind or object that it then becomes.
struct JellyMergeCase {
  std::string Name;
  int Count = 0;                                        // How many slots the jelly must have filled.
  std::array<JellyType, CompoundType::Count> Recipe{};  // In any order. None comes last and fits any kind.
  const Blueprint* Result = nullptr;
  std::vector<const Blueprint*> AlternativeResult;

  bool Matches(CompoundType compound) const;
  // The result or one of its alternatives, all equally likely.
  const Blueprint* GetRandomResult() const;
};

// Every recipe of the game, in order of priority.
struct JellyMergeDatabase {
  std::vector<JellyMergeCase> MergeCases;

  // Both give null when the jelly stays a pattern.
  const JellyMergeCase* FindCase(CompoundType compound) const;
  const Blueprint* MergeResultFromCompoundType(CompoundType compound) const;
};

}  // namespace kelmo
