#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/rect.h"
#include "framework/values/grid_utils.h"
#include "framework/values/vector2i.h"
#include "world/jelly/jelly.h"

namespace kelmo {

// A grid of raw jelly values, row by row from the lower left, that remembers which part has been written since the
// mesh last looked. It starts wholly dirty.
class JellyMatrix {
 public:
  static constexpr std::int64_t EmptyJelly = 0;

  explicit JellyMatrix(Vector2i size = kSectionSize);
  JellyMatrix(std::vector<std::int64_t> data, Vector2i size);

  Vector2i Size() const { return size_; }
  int Length() const { return size_.Area(); }
  int XYToI(int x, int y) const { return x + y * size_.X; }
  Vector2i IToXY(int i) const { return {i % size_.X, i / size_.X}; }
  std::span<const std::int64_t> Data() const { return data_; }

  // A cell outside the matrix reads as empty.
  std::int64_t Item(int i) const { return i >= 0 && i < Length() ? data_[static_cast<std::size_t>(i)] : EmptyJelly; }
  std::int64_t Item(int x, int y) const { return x >= 0 && x < size_.X ? Item(XYToI(x, y)) : EmptyJelly; }
  bool IsEmpty(int i) const { return Item(i) == EmptyJelly; }
  bool IsEmpty(int x, int y) const { return Item(x, y) == EmptyJelly; }
  std::optional<Jelly> GetJelly(int i) const { return Decode(Item(i)); }
  std::optional<Jelly> GetJelly(int x, int y) const { return Decode(Item(x, y)); }
  int GetConnections(int i) const { return Jelly::ConnectionFromInt64(Item(i)); }

  // A write makes the cell dirty even when its value stays, which is how an animation is asked for.
  void SetData(int i, std::int64_t raw);
  void SetData(int x, int y, std::int64_t raw) { SetData(XYToI(x, y), raw); }
  void SetJelly(int i, const std::optional<Jelly>& jelly) { SetData(i, jelly ? jelly->DataAsInt64() : EmptyJelly); }
  void SetJelly(int x, int y, const std::optional<Jelly>& jelly) { SetJelly(XYToI(x, y), jelly); }
  // For long runs of writes, which end with one MarkDirty.
  void BatchSetJelly(int i, const Jelly& jelly) { data_.at(static_cast<std::size_t>(i)) = jelly.DataAsInt64(); }
  void BatchSetJelly(int x, int y, const Jelly& jelly) { BatchSetJelly(XYToI(x, y), jelly); }
  void FillWithData(std::int64_t raw);
  void FillWithData(std::span<const std::int64_t> cells);

  bool IsDirty() const { return dirtyFlag_; }
  void MarkDirty();
  // Hands over the written part, in cells.
  Rect UnmarkDirty();

  void DebugPrintMatrix() const;
  void DebugDrawMatrix(const Rect& bounds) const;

 private:
  static std::optional<Jelly> Decode(std::int64_t raw) {
    return raw == EmptyJelly ? std::nullopt : std::optional(Jelly(raw));
  }

  std::vector<std::int64_t> data_;
  Vector2i size_;
  bool dirtyFlag_ = false;
  Rect dirtyRect_{};
};

}  // namespace kelmo
