#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/persistence/jobject_io.h"
#include "framework/values/grid_utils.h"

namespace kelmo {

// The content of a section's file. It needs no scene, so tools can make and check worlds with it.
struct SectionRecord {
  // Raw jelly values, row by row from the lower left.
  std::array<std::int64_t, kSectionSize.Area()> cells{};
  Vector2i columnRow;
  std::vector<JObjectRecord> objects;

  bool operator==(const SectionRecord&) const = default;
};

namespace SectionIO {

inline constexpr int version = 1;

std::string FileNameForColumnRow(Vector2i columnRow);

void Write(const SectionRecord& section, ByteWriter& writer);
// Throws DamagedData. Every cell is read as it was saved. An object that cannot be is left out, with a warning.
SectionRecord Read(ByteReader& reader);

}  // namespace SectionIO
}  // namespace kelmo
