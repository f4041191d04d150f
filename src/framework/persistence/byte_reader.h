#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace kelmo {

// Stored bytes that are not what their format says: too short, or holding an impossible value.
class DamagedData : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads little-endian values from borrowed, untrusted bytes. Reading past the end throws DamagedData.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : rest_(bytes) {}

  std::uint8_t ReadByte() { return ReadBytes(1).front(); }
  bool ReadBool() { return ReadByte() != 0; }
  std::int16_t ReadInt16();
  std::int32_t ReadInt32();
  std::int64_t ReadInt64();
  float ReadFloat();
  // UTF-8, after its length in groups of seven bits.
  std::string ReadString();
  std::span<const std::uint8_t> ReadBytes(std::size_t count);

  std::size_t Remaining() const { return rest_.size(); }

 private:
  template <class T>
  T ReadValue();

  std::span<const std::uint8_t> rest_;
};

}  // namespace kelmo
