/*
 * Keeps a grid of raw jelly values together with one rectangle around everything written since
 * UnmarkDirty was last called. Single writes widen the rectangle, while fills mark the whole grid.
 */
#include "world/jelly/jelly_matrix.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/io/log.h"
#include "framework/diagnostics/debug_draw.h"
#include "framework/values/rect_extensions.h"

namespace kelmo {

JellyMatrix::JellyMatrix(Vector2i size) : JellyMatrix({}, size) {}

JellyMatrix::JellyMatrix(std::vector<std::int64_t> data, Vector2i size) : data_(std::move(data)), size_(size) {
  // Short data is padded with empty cells and long data is cut off, so the size always matches the
  // grid.
  data_.resize(static_cast<std::size_t>(Length()), EmptyJelly);
  MarkDirty();
}

void JellyMatrix::SetData(int i, std::int64_t raw) {
  data_.at(static_cast<std::size_t>(i)) = raw;
  const Rect cell = Jelly::BoundsAtPosition(IToXY(i).ToVector2());
  // When the matrix was not dirty, the rectangle is left over from an earlier round and is
  // replaced, not widened.
  dirtyRect_ = dirtyFlag_ ? RectExtensions::Encapsulate(dirtyRect_, cell) : cell;
  dirtyFlag_ = true;
}

void JellyMatrix::FillWithData(std::int64_t raw) {
  std::ranges::fill(data_, raw);
  MarkDirty();
}

void JellyMatrix::FillWithData(std::span<const std::int64_t> cells) {
  // The span must hold at least as many cells as the matrix; further ones are ignored.
  std::ranges::copy(cells.first(data_.size()), data_.begin());
  MarkDirty();
}

void JellyMatrix::MarkDirty() {
  dirtyFlag_ = true;
  dirtyRect_ = Rect::At(Vector2(0), size_.ToVector2());
}

Rect JellyMatrix::UnmarkDirty() {
  dirtyFlag_ = false;
  return dirtyRect_;
}

void JellyMatrix::DebugPrintMatrix() const {
  std::string text;
  for (int i = 0; i < Length(); ++i) {
    const std::optional<Jelly> jelly = GetJelly(i);
    text += jelly ? jelly->ToString() + " " : "0:0 ";
    // The lowest row is printed first, so the text is upside down compared with the world.
    if ((i + 1) % size_.X == 0) text += '\n';
  }
  Log::Info("{}", text);
}

void JellyMatrix::DebugDrawMatrix(const Rect& bounds) const {
  const Vector2 cellSize = bounds.Size() / size_.ToVector2();
  for (int i = 0; i < Length(); ++i) {
    if (const std::optional<Jelly> jelly = GetJelly(i))
      DebugDraw::Rect(Rect::At(bounds.Min() + cellSize * IToXY(i).ToVector2(), cellSize), jelly->DebugColor());
  }
  DebugDraw::Rect(bounds, kWhite);
}

}  // namespace kelmo
