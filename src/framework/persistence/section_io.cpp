#include "framework/persistence/section_io.h"

#include <cstring>

#include "engine/io/log.h"
#include "framework/persistence/stored_values.h"
#include "world/jelly/jelly.h"

namespace kelmo::SectionIO {
namespace {

constexpr int kCellCount = kSectionSize.Area();

void ReadCells(SectionRecord& section, ByteReader& reader) {
  if (reader.ReadInt32() != kCellCount) throw DamagedData("a section has the wrong number of cells");
  std::memcpy(section.cells.data(), reader.ReadBytes(sizeof section.cells).data(), sizeof section.cells);

  // Every cell is kept as it was saved, but for a kind that the game has no blueprint for: drawing it, or anything
  // that looks at it, would fail again every frame.
  int invalid = 0;
  for (std::int64_t& cell : section.cells) {
    if (cell == 0 || Jelly::CompoundTypeFromInt64(cell).IsValid()) continue;
    cell = 0;
    ++invalid;
  }
  if (invalid > 0) Log::Warning("Emptied {} cells that held no known jelly", invalid);
}

// An object is drawn and tapped only while the section that lists it is on screen, so one that stands far from its
// section could never be seen again. The rounding of the oldest records can put one a cell over the border.
bool BelongsTo(Vector2i columnRow, const JObjectRecord& object) {
  const Vector2 local = object.gridPosition.ToVector2() - columnRow.ToVector2() * kSectionSize.ToVector2();
  return local.x >= 0 && local.y >= 0 && local.x <= kSectionSize.X && local.y <= kSectionSize.Y;
}

// The section itself leaves out the kinds that it has no blueprint for.
void ReadObjects(SectionRecord& section, ByteReader& reader) {
  int lost = 0;
  for (int left = reader.ReadInt32(); left > 0; --left) {
    const std::optional<JObjectRecord> object = JObjectIO::Read(reader);
    if (object && BelongsTo(section.columnRow, *object))
      section.objects.push_back(*object);
    else
      ++lost;
  }
  if (lost > 0) Log::Warning("Left out {} objects that could not be read", lost);
}

}  // namespace

std::string FileNameForColumnRow(Vector2i columnRow) { return fmt::format("s_{}_{}", columnRow.X, columnRow.Y); }

void Write(const SectionRecord& section, ByteWriter& writer) {
  writer.WriteInt32(version);
  writer.WriteInt32(kCellCount);
  writer.WriteBytes({reinterpret_cast<const std::uint8_t*>(section.cells.data()), sizeof section.cells});
  StoredValues::WriteCell(section.columnRow, writer);
  writer.WriteCount(section.objects.size());
  for (const JObjectRecord& object : section.objects) JObjectIO::Write(object, writer);
}

SectionRecord Read(ByteReader& reader) {
  if (reader.ReadInt32() != version) throw DamagedData("a section has an unknown version");
  SectionRecord section;
  ReadCells(section, reader);
  section.columnRow = {reader.ReadInt32(), reader.ReadInt32()};
  ReadObjects(section, reader);
  return section;
}

}  // namespace kelmo::SectionIO
