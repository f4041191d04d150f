/*
 * Turns a section into bytes and back. Write puts down the version, the cells with their count,
 * the section's place and the counted objects, and Read takes them in that same order, since
 * nothing in the bytes names a field. A wrong version or cell count refuses the whole section,
 * while an object that JObjectIO refuses costs only itself.
 */
#include "framework/persistence/section_io.h"

#include <cstring>

#include "engine/io/log.h"
#include "framework/persistence/stored_values.h"

namespace kelmo::SectionIO {
namespace {

constexpr int kCellCount = kSectionSize.Area();

void ReadCells(SectionRecord& section, ByteReader& reader) {
  // Checked before the copy, which fills an array of fixed size: with another count, the bytes
  // after it would be taken for the wrong fields.
  if (reader.ReadInt32() != kCellCount) throw DamagedData("a section has the wrong number of cells");
  std::memcpy(section.cells.data(), reader.ReadBytes(sizeof section.cells).data(), sizeof section.cells);
}

// The section itself leaves out the kinds that it has no blueprint for.
void ReadObjects(SectionRecord& section, ByteReader& reader) {
  int lost = 0;
  // A count of zero or less reads no objects.
  for (int left = reader.ReadInt32(); left > 0; --left) {
    if (const std::optional<JObjectRecord> object = JObjectIO::Read(reader))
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
