/*
 * Packs a character's contacts into one set of bits; SetFlag returns a changed copy, and the
 * queries are built on it.
 */
#pragma once

#include <cstdint>

namespace kelmo {

// Where a character touches something solid.
enum class CollisionState : std::uint32_t { None = 0, Foot = 1, Head = 2, FootSide = 4, HeadSide = 8 };

namespace CollisionStateExtensions {

constexpr CollisionState SetFlag(CollisionState state, CollisionState flag, bool active) {
  const auto bits = static_cast<std::uint32_t>(state);
  const auto bit = static_cast<std::uint32_t>(flag);
  return CollisionState{active ? bits | bit : bits & ~bit};
}

// Setting a flag that is already there changes nothing, so equality means that all its bits are
// present. Foot and FootSide make 5: 5 | 1 is still 5, so it has Foot, but 5 | 2 is 7, so it lacks
// Head.
constexpr bool Has(CollisionState state, CollisionState flag) { return SetFlag(state, flag, true) == state; }
constexpr bool IsGrounded(CollisionState state) { return Has(state, CollisionState::Foot); }
constexpr bool IsHittingHead(CollisionState state) { return Has(state, CollisionState::Head); }
constexpr bool IsHittingFootSide(CollisionState state) { return Has(state, CollisionState::FootSide); }
constexpr bool IsHittingHeadSide(CollisionState state) { return Has(state, CollisionState::HeadSide); }
constexpr bool IsHittingFullSide(CollisionState state) { return IsHittingFootSide(state) && IsHittingHeadSide(state); }

}  // namespace CollisionStateExtensions
}  // namespace kelmo
