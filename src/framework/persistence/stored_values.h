#pragma once

#include <cstdint>
#include <optional>

#include "engine/math/math.h"
#include "framework/persistence/byte_reader.h"
#include "framework/persistence/byte_writer.h"
#include "framework/values/vector2i.h"

// Values that several records hold. Saves can be damaged or downloaded, so each is checked as it is read.
namespace kelmo::StoredValues {

// Whether a position is finite, and in the world or close to it.
bool IsPlausible(Vector2 position);

// Both give nothing for a place that is not plausible.
std::optional<Vector2> ReadPosition(ByteReader& reader);
std::optional<Vector2i> ReadCell(ByteReader& reader);
// A time that is not a number, or longer than anybody has played, reads as 0.
float ReadSeconds(ByteReader& reader);

void WritePosition(Vector2 position, ByteWriter& writer);
void WriteCell(Vector2i cell, ByteWriter& writer);

}  // namespace kelmo::StoredValues
