/*
 * Works out merged kinds, joined sides and debug output for a single cell from its slots and its
 * connection mask.
 */
#include "world/jelly/jelly.h"

namespace kelmo {
namespace {

// Also true for one filled slot or none, where the loop has nothing to compare.
bool IsOneKindRepeated(CompoundType type) {
  for (int slot = 1; slot < type.FilledCount(); ++slot)
    if (type[slot] != type[0]) return false;
  return true;
}

}  // namespace

// The two interleave, the incoming jelly first, and whatever does not fit in four slots is lost.
CompoundType Jelly::TypeAfterMergeWithJelly(const Jelly& other) const {
  const kelmo::CompoundType incoming = CompoundType;
  const kelmo::CompoundType existing = other.CompoundType;
  // With letters for kinds, A landing on BC gives ABC, AB on CD gives ACBD, and ABC on D gives
  // ADBC.
  const kelmo::CompoundType merged =
      incoming[1] == JellyType::None ? kelmo::CompoundType(incoming[0], existing[0], existing[1], existing[2])
                                     : kelmo::CompoundType(incoming[0], existing[0], incoming[1],
                                                           existing[1] != JellyType::None ? existing[1] : incoming[2]);
  // A landing on A would fill two slots, so it collapses to plain A.
  return IsOneKindRepeated(merged) ? kelmo::CompoundType(merged[0]) : merged;
}

// A diagonal such as (1, 1) asks for Right and Up together (4 | 2 = 6), not for the UpRight bit,
// and a zero direction is always true.
bool Jelly::GotConnection(Vector2 direction) const {
  int wanted = JellyConnection::Unconnected;
  if (direction.x != 0) wanted |= direction.x > 0 ? JellyConnection::Right : JellyConnection::Left;
  if (direction.y != 0) wanted |= direction.y > 0 ? JellyConnection::Up : JellyConnection::Down;
  return JellyConnectionExtensions::HasConnections(Connections, wanted);
}

std::string Jelly::ToString() const {
  std::string text;
  for (int slot = 0; slot < CompoundType.FilledCount(); ++slot)
    text += "<color=" + JellyTypeExtensions::DebugColorString(CompoundType[slot]) + ">j</color>";
  return text + ":" + std::to_string(Connections);
}

Color Jelly::DebugColor() const {
  Color mean{0, 0, 0, 0};
  for (JellyType type : CompoundType.Slots()) mean += JellyTypeExtensions::DebugColor(type) / 4.f;
  return mean;
}

}  // namespace kelmo
