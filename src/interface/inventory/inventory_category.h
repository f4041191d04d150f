/*
 * Defines the categories that sort inventory items into tabs.
 */
#pragma once

#include <array>
#include <string_view>

namespace kelmo {

// The inventory's tabs, from the top.
enum class InventoryCategory { Kelmo, HomeBuilding, Nature, Tech, Misc, PatternedKelmo };

// In the enum's order, so change both together: Tech is 3 in each.
inline constexpr std::array<std::string_view, 6> kInventoryCategoryNames = {"Kelmo", "HomeBuilding", "Nature",
                                                                            "Tech",  "Misc",         "PatternedKelmo"};

}  // namespace kelmo
