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

  int invalid = 0;
  for (std::int64_t& cell : section.cells) {
    if (Jelly::IsValidData(cell)) continue;
    cell = 0;
    ++invalid;
  }
  if (invalid > 0) Log::Warning("Emptied {} cells that held no known jelly", invalid);
}

// The rounding of the oldest records can put an object one cell over the border.
bool BelongsTo(Vector2i columnRow, const JObjectRecord& object) {
  const Vector2 local = object.gridPosition.ToVector2() - columnRow.ToVector2() * kSectionSize.ToVector2();
  return object.type != JObjectType::None && local.x >= 0 && local.y >= 0 && local.x <= kSectionSize.X &&
         local.y <= kSectionSize.Y;
}

void ReadObjects(SectionRecord& section, ByteReader& reader) {
  const int count = reader.ReadInt32();
  if (count < 0 || count > kCellCount) throw DamagedData("a section has an impossible number of objects");
  for (int i = 0; i < count; ++i) {
    const std::optional<JObjectRecord> object = JObjectIO::Read(reader);
    if (!object) break;
    if (BelongsTo(section.columnRow, *object)) section.objects.push_back(*object);
  }
  if (const auto lost = count - std::ssize(section.objects); lost > 0)
    Log::Warning("Left out {} objects that could not be read", lost);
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
