/*
 * Gathers a record in memory, so that a caller can write it out in one go once it is whole.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kelmo {

// Collects little-endian values in memory; the counterpart of ByteReader.
class ByteWriter {
 public:
  void WriteByte(std::uint8_t value) { bytes_.push_back(value); }
  void WriteBool(bool value) { WriteByte(value ? 1 : 0); }
  void WriteInt16(std::int16_t value);
  void WriteInt32(std::int32_t value);
  void WriteInt64(std::int64_t value);
  void WriteFloat(float value);
  // Takes four bytes, to be read back with ReadInt32.
  void WriteCount(std::size_t count) { WriteInt32(static_cast<std::int32_t>(count)); }
  void WriteString(std::string_view text);
  void WriteBytes(std::span<const std::uint8_t> bytes);

  // Refers to the writer's own buffer, so it must not outlive the writer.
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  // Defined in the source file, so it can be used only there.
  template <class T>
  void WriteValue(T value);

  std::vector<std::uint8_t> bytes_;
};

}  // namespace kelmo
