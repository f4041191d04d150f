/*
 * Finds the first recipe that a compound satisfies and draws what it makes.
 */
#include "world/jelly/jelly_merge_database.h"

#include "engine/math/random.h"

namespace kelmo {

bool JellyMergeCase::Matches(CompoundType compound) const {
  if (compound.FilledCount() != Count) return false;
  for (JellyType kind : Recipe) {
    const int slot = compound.IndexOf(kind);
    if (slot < 0) return false;
    // Each match uses up its slot in the local copy, so a kind listed twice needs two slots.
    compound.Set(slot, JellyType::None);
  }
  return true;
}

const Blueprint* JellyMergeCase::GetRandomResult() const {
  if (AlternativeResult.empty()) return Result;
  // With two alternatives this draws -1, 0 or 1: -1 stands for Result, the others index the list.
  const int drawn = Random::Range(-1, static_cast<int>(AlternativeResult.size()));
  return drawn < 0 ? Result : AlternativeResult[drawn];
}

const JellyMergeCase* JellyMergeDatabase::FindCase(CompoundType compound) const {
  for (const JellyMergeCase& mergeCase : MergeCases)
    if (mergeCase.Matches(compound)) return &mergeCase;
  return nullptr;
}

const Blueprint* JellyMergeDatabase::MergeResultFromCompoundType(CompoundType compound) const {
  const JellyMergeCase* found = FindCase(compound);
  return found ? found->GetRandomResult() : nullptr;
}

}  // namespace kelmo
