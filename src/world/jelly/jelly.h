#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/math/rect.h"
#include "framework/values/compound_type.h"
#include "world/jelly/jelly_connection.h"

namespace kelmo {

struct TopgrowthBlueprint;

// The content of one cell: its kind, and the neighbours it is joined to. Grids, files and orders hold it as a raw
// value: the mask in bits 0-7, the kind in bits 8-39, and 0 for an empty cell.
struct Jelly {
  static constexpr int TypesOffset = 8;

  static constexpr std::array<int, 2> AllHorizontalAxisConnections = {JellyConnection::Left, JellyConnection::Right};
  static constexpr std::array<int, 4> AllAxisConnections = {JellyConnection::Left, JellyConnection::Up,
                                                            JellyConnection::Right, JellyConnection::Down};
  // Clockwise. Lists of neighbours are in this order.
  static constexpr std::array<int, 8> AllConnections = {
      JellyConnection::Left,  JellyConnection::UpLeft,    JellyConnection::Up,   JellyConnection::UpRight,
      JellyConnection::Right, JellyConnection::DownRight, JellyConnection::Down, JellyConnection::DownLeft};

  kelmo::CompoundType CompoundType;
  int Connections = JellyConnection::Unconnected;

  constexpr Jelly() = default;
  constexpr explicit Jelly(std::int64_t raw)
      : CompoundType(CompoundTypeFromInt64(raw)), Connections(ConnectionFromInt64(raw)) {}
  constexpr explicit Jelly(kelmo::CompoundType type, int connections = JellyConnection::Unconnected)
      : CompoundType(type), Connections(connections) {}
  constexpr explicit Jelly(JellyType baseType, int connections = JellyConnection::Unconnected)
      : CompoundType(baseType), Connections(connections) {}

  friend constexpr bool operator==(const Jelly&, const Jelly&) = default;

  static constexpr kelmo::CompoundType CompoundTypeFromInt64(std::int64_t raw) {
    return kelmo::CompoundType(static_cast<std::int32_t>(raw >> TypesOffset));
  }
  static constexpr int ConnectionFromInt64(std::int64_t raw) {
    return static_cast<int>(raw & JellyConnection::AllConnections);
  }
  static constexpr std::int64_t DataFromConnectionAndType(int connections, kelmo::CompoundType type) {
    return std::int64_t{static_cast<std::uint32_t>(type.RawValue())} << TypesOffset | connections;
  }
  constexpr std::int64_t DataAsInt64() const { return DataFromConnectionAndType(Connections, CompoundType); }
  // Whether a raw value from outside is an empty cell or a jelly that the game knows.
  static constexpr bool IsValidData(std::int64_t raw) {
    const Jelly jelly(raw);
    return raw == 0 || (jelly.CompoundType.IsValid() && jelly.DataAsInt64() == raw);
  }

  // The kind that this jelly becomes by landing on the other.
  kelmo::CompoundType TypeAfterMergeWithJelly(const Jelly& other) const;
  void MergeWithJelly(const Jelly& other) { CompoundType = TypeAfterMergeWithJelly(other); }
  constexpr bool SameAsJelly(const std::optional<Jelly>& other) const {
    return other && other->CompoundType == CompoundType;
  }
  // Whether it is joined on the sides that the direction points to.
  bool GotConnection(Vector2 direction) const;

  static Rect BoundsAtPosition(Vector2 position) { return {position.x, position.y, kGridSize, kGridSize}; }

  // These look at the game scene's blueprints. A pattern takes after the first of its slots that has the trait.
  static JellyBehaviour GetFirstBehaviour(kelmo::CompoundType type);
  static JellyRenderType GetFirstRenderType(kelmo::CompoundType type);
  static const TopgrowthBlueprint* GetTopGrowth(kelmo::CompoundType type);
  // Nothing grows on a jelly that is joined upward.
  static const TopgrowthBlueprint* GetValidTopGrowth(int connections, kelmo::CompoundType type);
  JellyBehaviour Behaviour() const { return GetFirstBehaviour(CompoundType); }
  bool IsTransport() const { return Behaviour() == JellyBehaviour::Transport; }
  // Only plain jellies can be passed through: a pattern is solid whatever is in it.
  bool IsWater() const { return CompoundType.FilledCount() < 2 && Behaviour() == JellyBehaviour::Water; }
  bool IsTransparentMagic() const {
    return CompoundType.FilledCount() < 2 && CompoundType[0] == JellyType::TransparentMagic;
  }
  bool IsPassthrough() const { return IsWater() || IsTransparentMagic(); }

  std::string ToString() const;
  Color DebugColor() const;
};

}  // namespace kelmo
