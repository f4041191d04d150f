#include "framework/persistence/jobject_io.h"

#include "framework/persistence/stored_values.h"

namespace kelmo::JObjectIO {
namespace {

constexpr int kFirstWithToggle = 2;
constexpr int kFirstWithCell = 3;
constexpr int kFirstWithMovement = 4;

// An object may stand anywhere, but beyond this its collider's place names no single cell, and the cells around it
// would run past the last number.
constexpr int kFarthestCell = 1 << 24;

std::optional<Vector2i> WithinReach(Vector2i cell) {
  const auto near = [](int coordinate) { return coordinate > -kFarthestCell && coordinate < kFarthestCell; };
  return near(cell.X) && near(cell.Y) ? std::optional(cell) : std::nullopt;
}

// The old records mean the cell toward zero, not the one below.
std::optional<Vector2i> ReadTruncatedPosition(ByteReader& reader) {
  const std::optional<Vector2> position = StoredValues::ReadPosition(reader);
  if (!position || glm::any(glm::greaterThanEqual(glm::abs(*position), Vector2(float{kFarthestCell}))))
    return std::nullopt;
  return Vector2i(glm::trunc(*position));
}

}  // namespace

void Write(const JObjectRecord& object, ByteWriter& writer) {
  writer.WriteInt32(version);
  writer.WriteInt32(static_cast<int>(object.type));
  StoredValues::WriteCell(object.gridPosition, writer);
  writer.WriteBool(object.toggleOn);
  if (object.type != JObjectType::MovingObject) return;
  writer.WriteByte(object.timeslot);
  writer.WriteByte(object.movementGridPosition);
}

std::optional<JObjectRecord> Read(ByteReader& reader) {
  const int stored = reader.ReadInt32();
  JObjectRecord object{.type = static_cast<JObjectType>(reader.ReadInt32())};
  if (stored < 1 || stored > version) return std::nullopt;

  const std::optional<Vector2i> cell =
      stored >= kFirstWithCell ? WithinReach(StoredValues::ReadCell(reader)) : ReadTruncatedPosition(reader);
  if (stored >= kFirstWithToggle) object.toggleOn = reader.ReadBool();
  if (stored >= kFirstWithMovement && object.type == JObjectType::MovingObject) {
    object.timeslot = reader.ReadByte();
    object.movementGridPosition = reader.ReadByte();
  }
  if (!cell) return std::nullopt;
  object.gridPosition = *cell;
  return object;
}

}  // namespace kelmo::JObjectIO
