#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/color.h"

namespace kelmo {

// A plain kind of jelly. The values are stored in saves and photo codes.
enum class JellyType : std::uint8_t {
  None,
  Grass,
  Red,
  Yellow,
  Magic,
  Crumbling,
  Sticky,
  Water,
  Brick,
  Bouncy,
  Transport,
  Dance,
  ConveyorUL,
  ConveyorDR,
  SuperBounce,
  TransparentMagic,
};

// Indexed by value, None included.
inline constexpr std::array<std::string_view, 16> kJellyTypeNames = {
    "None",  "Grass",  "Red",       "Yellow", "Magic",      "Crumbling",  "Sticky",      "Water",
    "Brick", "Bouncy", "Transport", "Dance",  "ConveyorUL", "ConveyorDR", "SuperBounce", "TransparentMagic"};

// What a jelly, or a face of an object, does to whoever touches it.
enum class JellyBehaviour {
  None,
  Magic,
  Crumbling,
  Transport,
  Water,
  Sticky,
  Bouncy,
  Dance,
  SuperBouncy,
  ConveyorUL,
  ConveyorDR,
};

inline constexpr std::array<std::string_view, 11> kJellyBehaviourNames = {
    "None",   "Magic", "Crumbling",   "Transport",  "Water",     "Sticky",
    "Bouncy", "Dance", "SuperBouncy", "ConveyorUL", "ConveyorDR"};

// The material set a jelly is drawn with.
enum class JellyRenderType {
  NORMAL,
  MULTI,
  ALPHA,
  WATER,
  SPACE,
  MAGIC,
  GLOSSY,
  MAGIC_ALPHA,
  CONVEYOR_UL,
  CONVEYOR_DR,
  SUPER_BOUNCE,
  DANCE,
};

inline constexpr std::array<std::string_view, 12> kJellyRenderTypeNames = {
    "NORMAL", "MULTI",       "ALPHA",       "WATER",       "SPACE",        "MAGIC",
    "GLOSSY", "MAGIC_ALPHA", "CONVEYOR_UL", "CONVEYOR_DR", "SUPER_BOUNCE", "DANCE"};

// False for a byte that names no kind, which only a damaged file can hold.
constexpr bool IsKnown(JellyType type) { return type <= JellyType::TransparentMagic; }

// The kind's name, or its number when it has none.
std::string ToString(JellyType type);

namespace JellyTypeExtensions {

Color DebugColor(JellyType type);
std::string DebugColorString(JellyType type);
// Any kind but None.
JellyType Random();

}  // namespace JellyTypeExtensions

}  // namespace kelmo
