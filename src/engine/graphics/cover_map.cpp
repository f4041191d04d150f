#include "engine/graphics/cover_map.h"

#include <algorithm>
#include <cmath>

namespace kelmo {
namespace {

// The graphics may place an edge a little off from where the sum says, by less than this share of a pixel.
constexpr float kEdgeSlack = 1.f / 16;

// The pixels from `low` to `high` whose middles lie inside with room to spare, as a first and an end.
std::pair<int, int> Inside(float low, float high, int limit) {
  const int first = static_cast<int>(std::ceil(low + kEdgeSlack - 0.5f));
  const int end = static_cast<int>(std::floor(high - kEdgeSlack - 0.5f)) + 1;
  return {std::max(first, 0), std::min(end, limit)};
}

// The pixels that `low` to `high` touch at all.
std::pair<int, int> Touched(float low, float high, int limit) {
  return {std::max(static_cast<int>(std::floor(low)), 0), std::min(static_cast<int>(std::ceil(high)), limit)};
}

}  // namespace

void CoverMap::Reset(int width, int height) {
  width_ = width;
  rows_.resize(static_cast<size_t>(std::max(height, 0)));
  for (std::vector<Span>& row : rows_) row.clear();
  empty_ = true;
}

void CoverMap::Add(const Rect& pixels) {
  const auto [left, right] = Inside(pixels.XMin(), pixels.XMax(), width_);
  const auto [bottom, top] = Inside(pixels.YMin(), pixels.YMax(), static_cast<int>(rows_.size()));
  if (left >= right || bottom >= top) return;
  empty_ = false;
  for (int y = bottom; y < top; ++y) {
    std::vector<Span>& row = rows_[static_cast<size_t>(y)];
    // Whatever the new span meets is taken into it.
    const auto from = std::ranges::lower_bound(row, left, {}, &Span::end);
    const auto to = std::ranges::upper_bound(from, row.end(), right, {}, &Span::first);
    Span merged{left, right};
    if (from != to) merged = {std::min(left, from->first), std::max(right, std::prev(to)->end)};
    row.insert(row.erase(from, to), merged);
  }
}

bool CoverMap::Covers(int y, int first, int end) const {
  const std::vector<Span>& row = rows_[static_cast<size_t>(y)];
  const auto span = std::ranges::upper_bound(row, first, {}, &Span::first);
  return span != row.begin() && std::prev(span)->end >= end;
}

bool CoverMap::Uncovered(const Rect& pixels, std::vector<Rows>& rows) const {
  if (empty_) return false;
  const auto [left, right] = Touched(pixels.XMin(), pixels.XMax(), width_);
  const auto [bottom, top] = Touched(pixels.YMin(), pixels.YMax(), static_cast<int>(rows_.size()));
  if (left >= right || bottom >= top) return false;

  const size_t start = rows.size();
  int drawnFrom = bottom;
  bool cut = false;
  for (int y = bottom; y < top;) {
    if (!Covers(y, left, right)) {
      ++y;
      continue;
    }
    int coveredEnd = y + 1;
    while (coveredEnd < top && Covers(coveredEnd, left, right)) ++coveredEnd;
    if (coveredEnd - y >= kLeastCut) {
      if (y > drawnFrom) rows.push_back({drawnFrom, y});
      drawnFrom = coveredEnd;
      cut = true;
    }
    y = coveredEnd;
  }
  if (!cut) {
    rows.resize(start);
    return false;
  }
  if (top > drawnFrom) rows.push_back({drawnFrom, top});
  return true;
}

}  // namespace kelmo
