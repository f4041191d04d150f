#pragma once

#include "framework/persistence/section_io.h"
#include "framework/values/compound_type.h"

namespace kelmo {

inline constexpr CompoundType OutdoorBaseJellyCompundType{JellyType::Grass};
inline constexpr CompoundType InsideBaseJellyCompundType{JellyType::Water, JellyType::Brick, JellyType::Red};

// What a section holds until it is first changed: outdoors is sky over grass, inside is solid until a door clears
// a room in it.
enum class SectionDefault { Empty, Ground, Full };

SectionDefault DefaultAtColumnRow(bool outdoors, Vector2i columnRow);
SectionRecord DefaultSection(bool outdoors, Vector2i columnRow);

}  // namespace kelmo
