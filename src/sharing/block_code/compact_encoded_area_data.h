#pragma once

#include <array>
#include <memory>
#include <optional>

#include "engine/math/rect.h"
#include "framework/values/vector2i.h"
#include "sharing/block_code/byte_buffer_serializable.h"
#include "world/jelly/jelly.h"

namespace kelmo {

class JellyController;
class JellyObject;

// The jellies and objects of an area, as a photo carries them: for each cell, a slot in a table of distinct values.
class CompactEncodedAreaData final : public IByteBufferSerializable {
 public:
  static constexpr int MAX_KELMO_WIDE = 14;
  static constexpr int MAX_KELMO_HIGH = 10;
  static constexpr int MAX_KELMO = MAX_KELMO_WIDE * MAX_KELMO_HIGH;
  static constexpr size_t OUTPUT_SIZE = 2 + MAX_KELMO * (sizeof(uint16_t) + sizeof(int32_t));
  static constexpr uint16_t NO_DATA = 0xDA7A;
  static constexpr int OBJECT_BIT = 15;

  enum class Kind : uint16_t { Jelly = 0, Object = 1 << OBJECT_BIT };

  int AreaWidth() const { return size_.X; }
  int AreaHeight() const { return size_.Y; }
  Vector2i GetAreaSize() const { return size_; }

  // Starts an empty record of the cells that a rectangle of the world touches.
  void Reset(const Rect& area);
  // What is anchored outside the area is left out. A cell keeps what was added last.
  void Add(const JellyObject& object);
  void Add(const JellyController& jelly);

  // Cells count from the area's lower left corner. Each call makes a new one, or nothing.
  std::optional<Jelly> GetJellyAt(Vector2i cell) const;
  std::shared_ptr<JellyObject> GetObjectAt(Vector2i cell) const;  // Needs the game scene's blueprints.
  std::optional<Kind> GetTypeAt(Vector2i cell) const;

  // Whether a record from outside is one that the game could have made, as far as placing it relies on that.
  bool IsPlaceable() const;

  bool WriteBuffer(std::span<uint8_t> buffer) const override;
  bool ReadBuffer(std::span<uint8_t> buffer) override;
  size_t CalculateRequiredBufferSize() const override { return OUTPUT_SIZE; }

 private:
  std::optional<size_t> IndexOf(Vector2i cell) const;
  std::optional<uint16_t> GetDataIndex(int32_t value);
  void Store(Vector2i worldCell, Kind kind, int32_t value);
  std::optional<int32_t> ValueAt(Vector2i cell, Kind kind) const;

  std::array<uint16_t, MAX_KELMO> indexData_{};
  std::array<int32_t, MAX_KELMO> tableData_{};
  Vector2i size_;
  Vector2i worldCorner_;  // Not in the payload.
  uint16_t indexCount_ = 0;
};

}  // namespace kelmo
