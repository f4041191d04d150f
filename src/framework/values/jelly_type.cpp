/*
 * Turns a jelly kind into text or a debug colour, and picks a random kind. The lookups index
 * tables by the enum's value, so each checks IsKnown first and has a fallback for other bytes.
 */
#include "framework/values/jelly_type.h"

#include <fmt/format.h>

#include "engine/math/random.h"

namespace kelmo {

std::string ToString(JellyType type) {
  const auto index = static_cast<std::size_t>(type);
  return IsKnown(type) ? std::string(kJellyTypeNames[index]) : std::to_string(index);
}

namespace JellyTypeExtensions {

Color DebugColor(JellyType type) {
  // Rows follow the order of the enum, so a new kind needs its row at the same position here and
  // in kJellyTypeNames, which sets the size.
  static constexpr std::array<Color, kJellyTypeNames.size()> kColors = {{
      {0, 0, 0, 1},            // None
      {0, 0.6f, 0, 1},         // Grass
      {1, 0, 0, 1},            // Red
      {1, 1, 0, 1},            // Yellow
      {1, 1, 1, 1},            // Magic
      {0.7f, 0, 1, 1},         // Crumbling
      {0.5f, 1, 0, 1},         // Sticky
      {0, 0, 1, 1},            // Water
      {1, 0.5f, 0, 1},         // Brick
      {1, 0.5f, 0.5f, 1},      // Bouncy
      {1, 0.5f, 0.25f, 1},     // Transport
      {1, 0.5f, 0.75f, 1},     // Dance
      {0.75f, 0.5f, 0.5f, 1},  // ConveyorUL
      {0.5f, 0.7f, 0.5f, 1},   // ConveyorDR
      {1, 0, 1, 1},            // SuperBounce
      {0.8f, 0.8f, 0.8f, 1},   // TransparentMagic
  }};
  // Unknown bytes come out white, the same as Magic.
  return IsKnown(type) ? kColors[static_cast<std::size_t>(type)] : kWhite;
}

// The form is #RRGGBBAA, so Red gives "#FF0000FF".
std::string DebugColorString(JellyType type) {
  const Color32 color = ToColor32(DebugColor(type));
  return fmt::format("#{:02X}{:02X}{:02X}{:02X}", color.r, color.g, color.b, color.a);
}

// Starting at 1 leaves out None. Before :: only types and namespaces are looked up, so
// Random::Range does not refer to this function.
JellyType Random() { return static_cast<JellyType>(Random::Range(1, static_cast<int>(kJellyTypeNames.size()))); }

}  // namespace JellyTypeExtensions
}  // namespace kelmo
