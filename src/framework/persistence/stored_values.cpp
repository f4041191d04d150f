#include "framework/persistence/stored_values.h"

#include "framework/values/grid_utils.h"

namespace kelmo::StoredValues {
namespace {

// Close enough to the edge for the camera to reach whatever stands there.
constexpr float kWorldMargin = 8;
constexpr float kLongestTime = 1e8f;

}  // namespace

bool IsPlausible(Vector2 position) {
  const Vector2 reach = kWorldSize / 2.f + kWorldMargin;
  return std::abs(position.x) <= reach.x && std::abs(position.y) <= reach.y;
}

std::optional<Vector2> ReadPosition(ByteReader& reader) {
  const Vector2 position{reader.ReadFloat(), reader.ReadFloat()};
  return IsPlausible(position) ? std::optional(position) : std::nullopt;
}

std::optional<Vector2i> ReadCell(ByteReader& reader) {
  const Vector2i cell{reader.ReadInt32(), reader.ReadInt32()};
  return IsPlausible(cell.ToVector2()) ? std::optional(cell) : std::nullopt;
}

float ReadSeconds(ByteReader& reader) {
  const float seconds = reader.ReadFloat();
  return std::abs(seconds) <= kLongestTime ? seconds : 0;
}

void WritePosition(Vector2 position, ByteWriter& writer) {
  writer.WriteFloat(position.x);
  writer.WriteFloat(position.y);
}

void WriteCell(Vector2i cell, ByteWriter& writer) {
  writer.WriteInt32(cell.X);
  writer.WriteInt32(cell.Y);
}

}  // namespace kelmo::StoredValues
