/*
 * Turns the player's record into bytes and back. The fields carry no tags, so Read has to take
 * them in the very order in which Write puts them. Write stores the newest layout, while Read also
 * accepts older ones and leaves the fields they lack at their defaults.
 */
#include "framework/persistence/application_data.h"

#include "framework/persistence/byte_reader.h"
#include "framework/persistence/byte_writer.h"

namespace kelmo::ApplicationDataIO {
namespace {

constexpr int kFirstWithCounters = 2;
constexpr int kFirstWithTimestamps = 3;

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

  // The initializers in braces run from left to right, so the count is read before the flag.
  ApplicationData data{.CreatedWorldsCount = reader.ReadInt32(), .HasShownTutorial = reader.ReadBool()};
  if (stored >= kFirstWithCounters) {
    // A count of zero or less reads no counters; one that is too large runs into the end of the
    // data, where the reader throws.
    for (int left = reader.ReadInt32(); left > 0; --left) {
      const std::string name = reader.ReadString();
      data.NamedCounters[name] = reader.ReadInt32();
    }
  }
  if (stored >= kFirstWithTimestamps) {
    data.LastPingedMyKelmoTimestamp = reader.ReadInt64();
    data.LastUpdateMyKelmoTimestamp = reader.ReadInt64();
    data.LastViewedMyKelmoTimestamp = reader.ReadInt64();
  }
  return data;
}

}  // namespace kelmo::ApplicationDataIO
