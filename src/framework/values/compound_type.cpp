/*
 * Writes the raw value and then all four slots, so 513 (0x0201) gives "(513: Grass Red None None
 * )".
 */
#include "framework/values/compound_type.h"

namespace kelmo {

std::string CompoundType::ToString() const {
  std::string text = "(" + std::to_string(rawValue_) + ": ";
  for (JellyType type : Slots()) text += kelmo::ToString(type) + " ";
  return text + ")";
}

}  // namespace kelmo
