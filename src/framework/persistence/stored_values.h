#pragma once

#include <cstdint>
#include <optional>

#include "engine/math/math.h"
#include "framework/persistence/byte_reader.h"
#include "framework/persistence/byte_writer.h"
#include "framework/values/vector2i.h"

// Values that several records hold. They are read as they were saved: a place outside the world is brought back by
// whatever stands there (the camera's bounds, the world's collider), and only a number that is no number at all, which
// no save of the game writes, cannot be used.
namespace kelmo::StoredValues {

// Nothing for a place that is not finite.
std::optional<Vector2> ReadPosition(ByteReader& reader);
Vector2i ReadCell(ByteReader& reader);
// A time that is not finite reads as 0.
float ReadSeconds(ByteReader& reader);

void WritePosition(Vector2 position, ByteWriter& writer);
void WriteCell(Vector2i cell, ByteWriter& writer);

}  // namespace kelmo::StoredValues
