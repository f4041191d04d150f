#include "framework/persistence/stored_values.h"

#include <cmath>

namespace kelmo::StoredValues {

std::optional<Vector2> ReadPosition(ByteReader& reader) {
  // Braces run the two reads from left to right, which parentheses would not promise. Both come
  // before the check, so a refused position still leaves the reader at the next value.
  const Vector2 position{reader.ReadFloat(), reader.ReadFloat()};
  return std::isfinite(position.x) && std::isfinite(position.y) ? std::optional(position) : std::nullopt;
}

Vector2i ReadCell(ByteReader& reader) { return {reader.ReadInt32(), reader.ReadInt32()}; }

float ReadSeconds(ByteReader& reader) {
  const float seconds = reader.ReadFloat();
  return std::isfinite(seconds) ? seconds : 0;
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
