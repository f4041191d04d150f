#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "framework/values/jelly_type.h"

namespace kelmo {

// The kind of a jelly: one plain kind, or up to four merged ones. One byte a slot, slot 0 lowest.
// Slot order matters: (Grass, Red) and (Red, Grass) are different patterns.
class CompoundType {
 public:
  static constexpr int Count = 4;
  static const CompoundType None;

  constexpr CompoundType() = default;
  constexpr explicit CompoundType(std::int32_t rawValue) : rawValue_(rawValue) {}
  constexpr explicit CompoundType(JellyType first, JellyType second = JellyType::None,
                                  JellyType third = JellyType::None, JellyType fourth = JellyType::None)
      : rawValue_(
            static_cast<std::int32_t>(InSlot(0, first) | InSlot(1, second) | InSlot(2, third) | InSlot(3, fourth))) {}

  constexpr std::int32_t RawValue() const { return rawValue_; }
  constexpr explicit operator std::int32_t() const { return rawValue_; }

  // Slot indices wrap around.
  constexpr JellyType operator[](int slot) const { return static_cast<JellyType>(Bits() >> Shift(slot) & 0xFFU); }
  constexpr void Set(int slot, JellyType type) {
    rawValue_ = static_cast<std::int32_t>((Bits() & ~(0xFFU << Shift(slot))) | InSlot(slot, type));
  }
  // All four, empty ones included.
  constexpr std::array<JellyType, Count> Slots() const { return {(*this)[0], (*this)[1], (*this)[2], (*this)[3]}; }

  // The lowest slot that holds the kind, or -1.
  constexpr int IndexOf(JellyType type) const {
    for (int slot = 0; slot < Count; ++slot)
      if ((*this)[slot] == type) return slot;
    return -1;
  }
  // The slots before the first empty one.
  constexpr int FilledCount() const {
    const int firstEmpty = IndexOf(JellyType::None);
    return firstEmpty < 0 ? Count : firstEmpty;
  }
  // Whether a jelly can be of this type: slot 0 is filled and every slot names a kind.
  constexpr bool IsValid() const {
    for (JellyType type : Slots())
      if (!IsKnown(type)) return false;
    return (*this)[0] != JellyType::None;
  }

  // Needs the game scene's blueprints.
  JellyRenderType GetRenderType() const;
  std::string ToString() const;

  friend constexpr bool operator==(CompoundType, CompoundType) = default;

 private:
  static constexpr int Shift(int slot) { return (slot & 3) * 8; }
  static constexpr std::uint32_t InSlot(int slot, JellyType type) {
    return static_cast<std::uint32_t>(type) << Shift(slot);
  }
  constexpr std::uint32_t Bits() const { return static_cast<std::uint32_t>(rawValue_); }

  std::int32_t rawValue_ = 0;
};

inline constexpr CompoundType CompoundType::None{};

}  // namespace kelmo
