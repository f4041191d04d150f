/*
 * Builds a section's content from its place alone, with the row choosing how much is filled and
 * the realm's kind choosing the jelly.
 */
#include "world/model/section_default.h"

#include <algorithm>

#include "world/jelly/jelly.h"

namespace kelmo {

SectionDefault DefaultAtColumnRow(bool outdoors, Vector2i columnRow) {
  // Inside, the row plays no part. Outdoors, row -2 is Full, -1 is Ground and 0 is Empty.
  if (!outdoors || columnRow.Y < -1) return SectionDefault::Full;
  return columnRow.Y == -1 ? SectionDefault::Ground : SectionDefault::Empty;
}

SectionRecord DefaultSection(bool outdoors, Vector2i columnRow) {
  constexpr int kSurface =
      JellyConnectionExtensions::FullCornerBottomLeft | JellyConnectionExtensions::FullCornerBottomRight;
  const CompoundType type = outdoors ? OutdoorBaseJellyCompundType : InsideBaseJellyCompundType;
  const SectionDefault content = DefaultAtColumnRow(outdoors, columnRow);

  SectionRecord section{.columnRow = columnRow};
  if (content != SectionDefault::Empty) section.cells.fill(Jelly(type, JellyConnection::AllConnections).DataAsInt64());
  // Overwrites the end of the fill above, so it must come second.
  if (content == SectionDefault::Ground)
    std::ranges::fill(std::span(section.cells).last(kSectionSize.X), Jelly(type, kSurface).DataAsInt64());
  return section;
}

}  // namespace kelmo
