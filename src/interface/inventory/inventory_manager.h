#pragma once

#include <span>
#include <string>
#include <vector>

#include "characters/objects/jobject_type.h"
#include "framework/containers/lru_cache.h"
#include "framework/values/compound_type.h"

namespace kelmo {

struct Blueprint;

// What the player has unlocked, in every world. Adding something new also shows it in the inventory panel; to add
// silently, append to the lists.
class InventoryManager {
 public:
  static constexpr int MAX_PATTERN_JELLIES = 15;

  std::vector<JellyType> JellyTypes;
  std::vector<JObjectType> JObjectTypes;
  LRUCache<std::int32_t, CompoundType> PatternJellies{MAX_PATTERN_JELLIES};  // By raw value.

  bool HasItem(const Blueprint* item) const;
  bool HasItem(CompoundType patternType) const { return PatternJellies.HasKey(patternType.RawValue()); }

  // Unlocks a jelly kind or an object type. Anything else, and what is owned already, is ignored.
  void AddItem(const Blueprint* item);

  // Notes the use of patterned jellies; the ones used longest ago make room.
  void AddItem(CompoundType patternJelly) { AddItems({&patternJelly, 1}); }
  void AddItems(std::span<const CompoundType> patternJellies);

  std::string ToString() const;
};

}  // namespace kelmo
