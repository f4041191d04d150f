#include "framework/persistence/section_io.h"
#include "fuzz/fuzz_record.h"

using namespace kelmo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Most of a section is its cells. They are filled in here, so that short inputs reach the objects behind them.
  constexpr std::size_t kHeaderAndFirstCell = 16;
  constexpr std::size_t kOtherCells = sizeof(SectionRecord::cells) - sizeof(std::int64_t);
  std::vector<std::uint8_t> record(data, data + size);
  if (size >= kHeaderAndFirstCell) record.insert(record.begin() + kHeaderAndFirstCell, kOtherCells, 0);
  return FuzzRecord(record,
                    [](ByteReader& reader, ByteWriter& writer) { SectionIO::Write(SectionIO::Read(reader), writer); });
}
