/*
 * Appends values to one growing buffer, in memory order for numbers and with a length in front for
 * text, as ByteReader expects them.
 */
#include "framework/persistence/byte_writer.h"

#include <array>
#include <bit>

namespace kelmo {

template <class T>
void ByteWriter::WriteValue(T value) {
  WriteBytes(std::bit_cast<std::array<std::uint8_t, sizeof value>>(value));
}

void ByteWriter::WriteInt16(std::int16_t value) { WriteValue(value); }
void ByteWriter::WriteInt32(std::int32_t value) { WriteValue(value); }
void ByteWriter::WriteInt64(std::int64_t value) { WriteValue(value); }
void ByteWriter::WriteFloat(float value) { WriteValue(value); }

void ByteWriter::WriteString(std::string_view text) {
  std::size_t length = text.size();
  // The high bit says that another group follows: 300 becomes 0xAC 0x02, and 127 is still a single
  // byte.
  for (; length >= 0x80; length >>= 7) WriteByte(static_cast<std::uint8_t>(length | 0x80));
  WriteByte(static_cast<std::uint8_t>(length));
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void ByteWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

}  // namespace kelmo
