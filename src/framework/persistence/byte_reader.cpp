/*
 * Takes values off the front of a borrowed span. Every read goes through ReadBytes, which checks
 * the length and moves on, so no other method needs its own check.
 */
#include "framework/persistence/byte_reader.h"

#include <bit>
#include <cstring>

namespace kelmo {

static_assert(std::endian::native == std::endian::little, "records are copied to and from memory as they are");

template <class T>
T ByteReader::ReadValue() {
  T value{};
  std::memcpy(&value, ReadBytes(sizeof value).data(), sizeof value);
  return value;
}

std::int16_t ByteReader::ReadInt16() { return ReadValue<std::int16_t>(); }
std::int32_t ByteReader::ReadInt32() { return ReadValue<std::int32_t>(); }
std::int64_t ByteReader::ReadInt64() { return ReadValue<std::int64_t>(); }
float ByteReader::ReadFloat() { return ReadValue<float>(); }

std::string ByteReader::ReadString() {
  std::size_t length = 0;
  // Five groups at most, lowest bits first: 0xAC 0x02 gives 44 + (2 << 7) = 300.
  for (int shift = 0; shift < 32; shift += 7) {
    const std::uint8_t group = ReadByte();
    length |= std::size_t{group & 0x7FU} << shift;
    if (group < 0x80) {
      const auto text = ReadBytes(length);
      return {text.begin(), text.end()};
    }
  }
  throw DamagedData("a text's length never ends");
}

std::span<const std::uint8_t> ByteReader::ReadBytes(std::size_t count) {
  // Checked before `rest_` moves, so a read that fails here takes nothing. The returned view lives
  // only as long as the borrowed bytes.
  if (count > rest_.size()) throw DamagedData("the data ends early");
  const auto bytes = rest_.first(count);
  rest_ = rest_.subspan(count);
  return bytes;
}

}  // namespace kelmo
