#include "framework/persistence/application_data.h"

#include "framework/persistence/byte_reader.h"
#include "framework/persistence/byte_writer.h"

namespace kelmo::ApplicationDataIO {
namespace {

constexpr int kFirstWithCounters = 2;
constexpr int kFirstWithTimestamps = 3;

// Counts index lists and are counted on from, so one that nobody can have reached starts again.
int ReadCounter(ByteReader& reader) {
  constexpr int kHighest = 1'000'000'000;
  const int value = reader.ReadInt32();
  return value >= 0 && value <= kHighest ? value : 0;
}

// Differences of timestamps are taken, which must not overflow.
std::int64_t ReadTimestamp(ByteReader& reader) { return std::max<std::int64_t>(reader.ReadInt64(), 0); }

}  // namespace

void Write(const ApplicationData& data, ByteWriter& writer) {
  writer.WriteInt32(version);
  writer.WriteInt32(data.CreatedWorldsCount);
  writer.WriteBool(data.HasShownTutorial);
  writer.WriteCount(data.NamedCounters.size());
  for (const auto& [name, value] : data.NamedCounters) {
    writer.WriteString(name);
    writer.WriteInt32(value);
  }
  writer.WriteInt64(data.LastPingedMyKelmoTimestamp);
  writer.WriteInt64(data.LastUpdateMyKelmoTimestamp);
  writer.WriteInt64(data.LastViewedMyKelmoTimestamp);
}

ApplicationData Read(ByteReader& reader) {
  const int stored = reader.ReadInt32();
  if (stored < 1 || stored > version) throw DamagedData("the application data has an unknown version");

  ApplicationData data{.CreatedWorldsCount = ReadCounter(reader), .HasShownTutorial = reader.ReadBool()};
  if (stored >= kFirstWithCounters) {
    for (int left = reader.ReadInt32(); left > 0; --left) {
      const std::string name = reader.ReadString();
      data.NamedCounters[name] = ReadCounter(reader);
    }
  }
  if (stored >= kFirstWithTimestamps) {
    data.LastPingedMyKelmoTimestamp = ReadTimestamp(reader);
    data.LastUpdateMyKelmoTimestamp = ReadTimestamp(reader);
    data.LastViewedMyKelmoTimestamp = ReadTimestamp(reader);
  }
  return data;
}

}  // namespace kelmo::ApplicationDataIO
