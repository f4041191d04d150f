#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace kelmo {

class ByteReader;
class ByteWriter;

// What is remembered of the player apart from her worlds and her inventory.
struct ApplicationData {
  int CreatedWorldsCount = 0;
  bool HasShownTutorial = false;
  std::int64_t LastUpdateMyKelmoTimestamp = 0;
  std::int64_t LastViewedMyKelmoTimestamp = 0;
  std::int64_t LastPingedMyKelmoTimestamp = 0;
  std::map<std::string, int, std::less<>> NamedCounters;

  bool operator==(const ApplicationData&) const = default;
};

namespace ApplicationDataIO {

inline constexpr int version = 3;

void Write(const ApplicationData& data, ByteWriter& writer);
// Throws DamagedData.
ApplicationData Read(ByteReader& reader);

}  // namespace ApplicationDataIO
}  // namespace kelmo
