#pragma once

#include <cstdint>

#include "engine/math/rect.h"

namespace kelmo {

class ICollider;

// The directions of motion that a collider stops: a `Down` collider is one to land on.
enum class CollisionDirection : std::uint32_t {
  None = 0,
  Left = 1,
  Up = 2,
  Right = 4,
  Down = 8,
  Undirectional = 16,  // Counts in queries that have no direction.
  All = 0x11111,       // Not the union of the bits: it is always compared whole.
  Vertical = 0x101,
  Horizontal = 0x1010,
};

constexpr CollisionDirection operator|(CollisionDirection a, CollisionDirection b) {
  return CollisionDirection{static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b)};
}

namespace CollisionDirectionExtensions {

constexpr bool Has(CollisionDirection set, CollisionDirection bit) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(bit)) != 0;
}
constexpr bool IsLeft(CollisionDirection set) { return Has(set, CollisionDirection::Left); }
constexpr bool IsUp(CollisionDirection set) { return Has(set, CollisionDirection::Up); }
constexpr bool IsRight(CollisionDirection set) { return Has(set, CollisionDirection::Right); }
constexpr bool IsDown(CollisionDirection set) { return Has(set, CollisionDirection::Down); }
constexpr bool IsUndirectional(CollisionDirection set) { return Has(set, CollisionDirection::Undirectional); }

// Whether such a collider counts against something that moves this way; zero is a query without a direction.
bool IsValidForDirection(CollisionDirection set, Vector2 direction);

// Whether a mover came from an open side of a one-way collider. A negative epsilon forgives starting that far in.
bool IsValidBetweenBounds(const ICollider& collider, const Rect& incomingBounds, float epsilon);

}  // namespace CollisionDirectionExtensions
}  // namespace kelmo
