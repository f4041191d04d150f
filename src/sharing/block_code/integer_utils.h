/*
 * Converts a 32-bit number to bytes and back by shifts alone, so the machine's own byte order
 * doesn't matter.
 */
#pragma once

#include <cstdint>
#include <span>

// Four bytes, the most significant first.
namespace kelmo::IntegerUtils {

constexpr void IntToBytes(uint32_t value, std::span<uint8_t, 4> bytes) {
  for (size_t i = bytes.size(); i-- > 0; value >>= 8) bytes[i] = static_cast<uint8_t>(value);
}

constexpr uint32_t BytesToInt(std::span<const uint8_t, 4> bytes) {
  uint32_t value = 0;
  for (const uint8_t byte : bytes) value = value << 8 | byte;
  return value;
}

}  // namespace kelmo::IntegerUtils
