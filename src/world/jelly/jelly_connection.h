/*
 * Defines the neighbour bits and the helpers that test a mask, turn a direction around or convert
 * it to a grid step. The tests accept whole masks, while the reversal and offset helpers expect
 * one bit, since their switches match single directions. The y axis grows upward, so Up is a step
 * of +1.
 */
#pragma once

#include "framework/values/grid_utils.h"
#include "framework/values/vector2i.h"

namespace kelmo {

// The bits of a connection mask, one for each neighbour that a cell is joined to. A mask is a plain int.
struct JellyConnection {
  // Both groups run clockwise, with the axis bits in the low four and the diagonals above them.
  // The eight bits fill the low byte of a jelly's raw value, so renumbering them would change the
  // meaning of stored jellies, and a ninth would run into the kind at bit 8.
  enum Bits : int {
    Unconnected = 0,
    Left = 1,
    Up = 2,
    Right = 4,
    Down = 8,
    AllAxisConnections = 15,
    UpLeft = 16,
    UpRight = 32,
    DownRight = 64,
    DownLeft = 128,
    AllConnections = 255,
  };
};

namespace JellyConnectionExtensions {

// The two sides and the diagonal between them: 1 | 2 | 16 = 19. A mask with just Left and Up (3)
// is not a full corner.
inline constexpr int FullCornerTopLeft = JellyConnection::Left | JellyConnection::Up | JellyConnection::UpLeft;
inline constexpr int FullCornerTopRight = JellyConnection::Up | JellyConnection::Right | JellyConnection::UpRight;
inline constexpr int FullCornerBottomRight =
    JellyConnection::Right | JellyConnection::Down | JellyConnection::DownRight;
inline constexpr int FullCornerBottomLeft = JellyConnection::Left | JellyConnection::Down | JellyConnection::DownLeft;

// Needs all the wanted bits, not just one: mask 5 (Left and Right) fails for wanted 3 (Left and
// Up). A wanted of 0 is always met.
constexpr bool HasConnections(int mask, int wanted) { return (mask & wanted) == wanted; }
constexpr bool HasLeft(int mask) { return HasConnections(mask, JellyConnection::Left); }
constexpr bool HasUp(int mask) { return HasConnections(mask, JellyConnection::Up); }
constexpr bool HasRight(int mask) { return HasConnections(mask, JellyConnection::Right); }
constexpr bool HasDown(int mask) { return HasConnections(mask, JellyConnection::Down); }
constexpr bool HasFullCornerTopLeft(int mask) { return HasConnections(mask, FullCornerTopLeft); }
constexpr bool HasFullCornerTopRight(int mask) { return HasConnections(mask, FullCornerTopRight); }
constexpr bool HasFullCornerBottomRight(int mask) { return HasConnections(mask, FullCornerBottomRight); }
constexpr bool HasFullCornerBottomLeft(int mask) { return HasConnections(mask, FullCornerBottomLeft); }

// Unconnected for anything but a single direction.
constexpr int OppositeConnection(int direction) {
  switch (direction) {
    case JellyConnection::Left:
      return JellyConnection::Right;
    case JellyConnection::Up:
      return JellyConnection::Down;
    case JellyConnection::Right:
      return JellyConnection::Left;
    case JellyConnection::Down:
      return JellyConnection::Up;
    case JellyConnection::UpLeft:
      return JellyConnection::DownRight;
    case JellyConnection::UpRight:
      return JellyConnection::DownLeft;
    case JellyConnection::DownRight:
      return JellyConnection::UpLeft;
    case JellyConnection::DownLeft:
      return JellyConnection::UpRight;
    default:
      return JellyConnection::Unconnected;
  }
}

// Zero for anything but a single direction.
constexpr Vector2i OffsetFromConnection(int direction) {
  switch (direction) {
    case JellyConnection::Left:
      return {-1, 0};
    case JellyConnection::Up:
      return {0, 1};
    case JellyConnection::Right:
      return {1, 0};
    case JellyConnection::Down:
      return {0, -1};
    case JellyConnection::UpLeft:
      return {-1, 1};
    case JellyConnection::UpRight:
      return {1, 1};
    case JellyConnection::DownRight:
      return {1, -1};
    case JellyConnection::DownLeft:
      return {-1, -1};
    default:
      return {0, 0};
  }
}

// Scales the whole-cell step by the cell size, so UpLeft gives (-kGridSize, kGridSize).
inline Vector2 PositionOffsetFromConnection(int direction) {
  return OffsetFromConnection(direction).ToVector2() * kGridSize;
}

}  // namespace JellyConnectionExtensions
}  // namespace kelmo
