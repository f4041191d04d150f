#pragma once

#include <cstdint>
#include <optional>

#include "characters/objects/jobject_type.h"
#include "framework/persistence/byte_reader.h"
#include "framework/persistence/byte_writer.h"
#include "framework/values/vector2i.h"

namespace kelmo {

// All that is saved of a placed object; the rest comes from its blueprint.
struct JObjectRecord {
  JObjectType type = JObjectType::None;
  Vector2i gridPosition;
  bool toggleOn = false;
  // Moving objects only.
  std::uint8_t timeslot = 0;
  std::uint8_t movementGridPosition = 18;

  bool operator==(const JObjectRecord&) const = default;
};

namespace JObjectIO {

inline constexpr int version = 4;

void Write(const JObjectRecord& object, ByteWriter& writer);
// Nothing for an unknown version, of which only the version and the type are read, and for a place that is no cell
// or lies millions of cells away.
std::optional<JObjectRecord> Read(ByteReader& reader);

}  // namespace JObjectIO
}  // namespace kelmo
