#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The RS hash. Its values are stored in saves (order classes, sounds) and in photo codes.
namespace kelmo::HashCode {

// Takes one unit at a time; all arithmetic wraps at 32 bits.
class Hasher {
 public:
  constexpr void Add(std::uint32_t unit) {
    hash_ = hash_ * multiplier_ + unit;
    multiplier_ *= 378551U;
  }
  constexpr std::uint32_t Value() const { return hash_; }

 private:
  std::uint32_t hash_ = 0;
  std::uint32_t multiplier_ = 63689U;
};

constexpr std::int32_t StringToHash(std::u16string_view text) {
  Hasher hasher;
  for (char16_t unit : text) hasher.Add(unit);
  return static_cast<std::int32_t>(hasher.Value());
}

// For identifiers: in ASCII a byte and a UTF-16 unit are the same number.
constexpr std::int32_t StringToHash(std::string_view identifier) {
  Hasher hasher;
  for (char unit : identifier) hasher.Add(static_cast<unsigned char>(unit));
  return static_cast<std::int32_t>(hasher.Value());
}

// The class spells out its own name, so that renaming it in the code cannot change a saved id.
template <class T>
constexpr std::int32_t TypeToHash() {
  return StringToHash(T::kTypeName);
}

// 0 when the range is empty or does not fit.
constexpr std::uint32_t ByteArrayToHash(std::span<const std::uint8_t> bytes, int offset, int length) {
  if (offset < 0 || length <= 0 || std::ssize(bytes) - offset < length) return 0;
  Hasher hasher;
  for (std::uint8_t byte : bytes.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length)))
    hasher.Add(byte);
  return hasher.Value();
}

}  // namespace kelmo::HashCode
