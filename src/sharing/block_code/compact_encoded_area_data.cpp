/*
 * Records what sits on each cell of an area, as entries that point into a table of distinct
 * values. Reset fixes the area and empties the record, Add fills it, and the getters follow a
 * cell's entry back to its value. The payload carries the size, the entries and the table, but
 * neither the world corner nor the number of used slots. A record that was read therefore serves
 * lookups, and needs a Reset before anything is added.
 */
#include "sharing/block_code/compact_encoded_area_data.h"

#include "characters/objects/jelly_object.h"
#include "characters/objects/jobject_hub.h"
#include "engine/io/log.h"
#include "framework/persistence/byte_reader.h"
#include "framework/persistence/byte_writer.h"
#include "world/jellies.h"
#include "world/jelly/jelly_controller.h"

namespace kelmo {
namespace {

// An object's value: its type in the top byte, a platform's path and timing in the second, its switch in bit 0.
constexpr int kTypeShift = 24;
constexpr int kMovingShift = 8;
// Both share one byte, which their 8 * 32 = 256 combinations fill exactly.
constexpr uint32_t kTimeslots = 8;
constexpr uint32_t kMovementGridPositions = 32;

int32_t ObjectToInt32(const JellyObject& object) {
  uint32_t value = static_cast<uint32_t>(object.Type()) << kTypeShift | (object.State.ToggleOn ? 1 : 0);
  if (object.Type() == JObjectType::MovingObject) {
    const auto [timeslot, position] = object.MovingObjectState;
    if (timeslot >= kTimeslots || position >= kMovementGridPositions) {
      Log::Error("Can't fit timeslot {} or movementgridposition {} into kelmo code byte", timeslot, position);
    }
    // Timeslot 3 at position 5 gives 3 + 8 * 5 = 43, which Int32ToObject splits again into 43 % 8
    // and 43 / 8. The mask keeps a number that is out of range from spilling into the bits above.
    value |= ((timeslot + kTimeslots * position) & 0xFF) << kMovingShift;
  }
  return static_cast<int32_t>(value);
}

std::shared_ptr<JellyObject> Int32ToObject(int32_t value) {
  const JObjectBlueprint* blueprint = Jellies::JObjects().BlueprintForType(JObjectType{value >> kTypeShift});
  // A type without a blueprint gives null, so GetObjectAt can come back empty for a cell that
  // GetTypeAt calls an object.
  if (!blueprint) return nullptr;

  auto object = std::make_shared<JellyObject>(*blueprint, false);
  object->State.ToggleOn = value & 1;
  if (blueprint->Type == JObjectType::MovingObject) {
    const auto moving = static_cast<uint8_t>(value >> kMovingShift);
    object->MovingObjectState = {static_cast<uint8_t>(moving % kTimeslots), static_cast<uint8_t>(moving / kTimeslots)};
  }
  return object;
}

}  // namespace

void CompactEncodedAreaData::Reset(const Rect& area) {
  worldCorner_ = Vector2i(area.Min());
  // Rounding up takes in cells that are only partly covered: from 2 to 5.5 makes 6 - 2 = 4 cells.
  size_ = Vector2i(glm::ceil(area.Max())) - worldCorner_;
  if (size_.Area() > MAX_KELMO) {
    Log::Warning(
        "Area size is bigger than the maximum allowed.  Trying to store {} x {} ({}) cells, but limit is {} x {}",
        size_.X, size_.Y, size_.Area(), MAX_KELMO_WIDE, MAX_KELMO_HIGH);
    // The corner stays, so an area of 20 x 8 keeps the 14 x 10 cells counted from there.
    size_ = {MAX_KELMO_WIDE, MAX_KELMO_HIGH};
  }
  indexCount_ = 0;
  indexData_.fill(NO_DATA);
  tableData_.fill(0);
}

void CompactEncodedAreaData::Add(const JellyObject& object) {
  Store(object.GridPosition(), Kind::Object, ObjectToInt32(object));
}

// Only the compound type is stored, so GetJellyAt makes a jelly from that alone.
void CompactEncodedAreaData::Add(const JellyController& jelly) {
  Store(Vector2i(jelly.Position()), Kind::Jelly, jelly.Jelly.CompoundType.RawValue());
}

// A size that was read from a photo may claim more cells than there are.
std::optional<size_t> CompactEncodedAreaData::IndexOf(Vector2i cell) const {
  if (cell.X < 0 || cell.Y < 0 || cell.X >= size_.X || cell.Y >= size_.Y) return {};
  // Row by row: in an area 14 wide, cell (3, 2) has index 3 + 14 * 2 = 31.
  const size_t index = cell.X + size_.X * cell.Y;
  return index < indexData_.size() ? std::optional(index) : std::nullopt;
}

// The table can run full, because a cell that is written over does not free its slot.
std::optional<uint16_t> CompactEncodedAreaData::GetDataIndex(int32_t value) {
  const std::span used = std::span(tableData_).first(indexCount_);
  const auto slot = static_cast<uint16_t>(std::ranges::find(used, value) - used.begin());
  // A value that isn't found comes out as the number of used slots, which is also the next free
  // one. With 5 in use, a new value goes into slot 5 and the count becomes 6. With all 140 in use
  // there is no such slot, and this test must come first to prevent a write past the table. A
  // known value still gets its slot then.
  if (slot == tableData_.size()) return {};
  if (slot == indexCount_) tableData_[indexCount_++] = value;
  return slot;
}

void CompactEncodedAreaData::Store(Vector2i worldCell, Kind kind, int32_t value) {
  const std::optional index = IndexOf(worldCell - worldCorner_);
  if (!index) return;
  // Without a slot the cell keeps its former entry. Slots stay below 140, so the kind's bit 15
  // never collides with them.
  if (const std::optional slot = GetDataIndex(value)) indexData_[*index] = *slot | static_cast<uint16_t>(kind);
}

std::optional<int32_t> CompactEncodedAreaData::ValueAt(Vector2i cell, Kind kind) const {
  const std::optional index = IndexOf(cell);
  if (!index) return {};
  // An entry of the other kind, like an empty one, comes out far beyond the table.
  const size_t slot = indexData_[*index] ^ static_cast<uint16_t>(kind);
  // An object in slot 5 has the entry 0x8005: asked for as an object it gives 5, and as a jelly
  // 0x8005, which is no slot.
  return slot < tableData_.size() ? std::optional(tableData_[slot]) : std::nullopt;
}

std::optional<Jelly> CompactEncodedAreaData::GetJellyAt(Vector2i cell) const {
  const std::optional value = ValueAt(cell, Kind::Jelly);
  return value ? std::optional(Jelly(CompoundType(*value))) : std::nullopt;
}

std::shared_ptr<JellyObject> CompactEncodedAreaData::GetObjectAt(Vector2i cell) const {
  const std::optional value = ValueAt(cell, Kind::Object);
  return value ? Int32ToObject(*value) : nullptr;
}

std::optional<CompactEncodedAreaData::Kind> CompactEncodedAreaData::GetTypeAt(Vector2i cell) const {
  if (ValueAt(cell, Kind::Object)) return Kind::Object;
  return ValueAt(cell, Kind::Jelly) ? std::optional(Kind::Jelly) : std::nullopt;
}

bool CompactEncodedAreaData::IsPlaceable() const {
  // This also guards the loop: it keeps the index within the 140 entries and the width from being
  // zero as a divisor.
  if (size_.X < 1 || size_.X > MAX_KELMO_WIDE || size_.Y < 1 || size_.Y > MAX_KELMO_HIGH) return false;
  for (int index = 0; index < size_.Area(); ++index) {
    const Vector2i cell(index % size_.X, index / size_.X);
    if (indexData_[index] == NO_DATA || GetTypeAt(cell) == Kind::Object) continue;
    const std::optional<Jelly> jelly = GetJellyAt(cell);
    // An entry that is neither NO_DATA nor a slot of either kind, such as 200, ends here too, as
    // no jelly is found for it.
    if (!jelly || !jelly->CompoundType.IsValid()) return false;
  }
  return true;
}

bool CompactEncodedAreaData::WriteBuffer(std::span<uint8_t> buffer) const {
  if (buffer.size() < OUTPUT_SIZE) return false;
  ByteWriter writer;
  writer.WriteByte(static_cast<uint8_t>(size_.X));
  writer.WriteByte(static_cast<uint8_t>(size_.Y));
  // Unused entries and slots are written as well, so the length is fixed at 2 + 140 * 6 = 842
  // bytes.
  for (const uint16_t entry : indexData_) writer.WriteInt16(static_cast<int16_t>(entry));
  for (const int32_t value : tableData_) writer.WriteInt32(value);
  std::ranges::copy(writer.Bytes(), buffer.begin());
  return true;
}

// Takes over sizes and entries as they come, so success says nothing about them. That is for
// IsPlaceable to judge before the record is placed.
bool CompactEncodedAreaData::ReadBuffer(std::span<uint8_t> buffer) {
  if (buffer.size() < OUTPUT_SIZE) return false;
  ByteReader reader(buffer);
  size_.X = reader.ReadByte();
  size_.Y = reader.ReadByte();
  for (uint16_t& entry : indexData_) entry = reader.ReadInt16();
  for (int32_t& value : tableData_) value = reader.ReadInt32();
  return true;
}

}  // namespace kelmo
