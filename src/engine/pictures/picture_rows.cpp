/*
 * Shrinks a picture while its rows arrive, by weighted sums of channels rather than by keeping the
 * source. A caller fills Row and then calls Take, once for each source row from the top. Take
 * spreads the row over the new columns, adds that to the new row being built, and writes the row
 * out when its last share is in. At the full size the caller writes straight into the picture and
 * nothing is summed.
 */
#include "engine/pictures/picture_rows.h"

#include <algorithm>

namespace kelmo {
namespace {

constexpr int kChannels = 4;

float ToFloat(uint8_t channel) { return channel; }

}  // namespace

// Eight bytes at most fit; 00 00 01 02 gives 258, and an empty span gives 0.
int64_t BigEndian(std::span<const uint8_t> bytes) {
  int64_t value = 0;
  for (const uint8_t byte : bytes) value = value << 8 | byte;
  return value;
}

PictureSize ShownSize(PictureSize full, int shownSide) {
  const int64_t longer = std::max(full.width, full.height);
  if (shownSide <= 0 || longer <= shownSide) return full;
  // The shorter side to the nearest pixel, and at least one.
  const auto scaled = [&](int64_t side) {
    return side == longer ? shownSide : std::max<int64_t>(1, (2 * side * shownSide + longer) / (2 * longer));
  };
  return {scaled(full.width), scaled(full.height)};
}

PictureRows::PictureRows(PictureSize full, PictureSize shown)
    : full_(full), shown_(shown), picture_(static_cast<int>(shown.width), static_cast<int>(shown.height)) {
  // An empty row_ is what tells Row and Take that nothing is to be folded.
  if (shown == full) return;
  row_.resize(static_cast<size_t>(full.width));
  for (int64_t x = 0; x < full.width; ++x) columns_.push_back(ShareOf(x, full.width, shown.width));
  const auto sums = static_cast<size_t>(kChannels * shown.width);
  across_.resize(sums);
  below_.resize(sums);
  beyond_.resize(sums);
}

// In units where a source pixel is `shown` long and a new one `full`, so that every edge falls on a whole number.
PictureRows::Share PictureRows::ShareOf(int64_t at, int64_t full, int64_t shown) const {
  // From 5 to 2, source pixel 2 covers 4 to 6 and the edge lies at 5, so half goes to new pixel 0
  // and half to 1.
  const int64_t start = at * shown;
  const int64_t into = start / full;
  const int64_t part = std::min(start + shown, (into + 1) * full) - start;
  return {static_cast<int>(into), static_cast<float>(part) / static_cast<float>(shown)};
}

std::span<Color32> PictureRows::Row() {
  // The picture keeps its bottom row first, hence the flip. Once every row is taken, this index
  // would be -1.
  if (row_.empty()) return {&picture_.At(0, picture_.Height() - 1 - taken_), static_cast<size_t>(full_.width)};
  return row_;
}

void PictureRows::Take() {
  if (!row_.empty()) {
    FoldAcross();
    FoldDown();
  }
  ++taken_;
}

void PictureRows::FoldAcross() {
  std::ranges::fill(across_, 0.f);
  const int last = static_cast<int>(shown_.width) - 1;
  for (size_t x = 0; x < row_.size(); ++x) {
    const auto [into, part] = columns_[x];
    const Color32 pixel = row_[x];
    float* const sum = &across_[static_cast<size_t>(kChannels * into)];
    const std::array<float, kChannels> channels{ToFloat(pixel.r), ToFloat(pixel.g), ToFloat(pixel.b), ToFloat(pixel.a)};
    for (int channel = 0; channel < kChannels; ++channel) sum[channel] += part * channels[channel];
    if (part == 1.f || into == last) continue;
    for (int channel = 0; channel < kChannels; ++channel) sum[kChannels + channel] += (1 - part) * channels[channel];
  }
}

void PictureRows::FoldDown() {
  const auto [into, part] = ShareOf(taken_, full_.height, shown_.height);
  for (size_t at = 0; at < across_.size(); ++at) below_[at] += part * across_[at];
  // The new row still has source rows to come. From 5 to 2, rows 0 and 1 return here, while row 2
  // completes new row 0.
  if (part == 1.f && (taken_ + 1) * shown_.height < (into + 1) * full_.height) return;
  for (size_t at = 0; at < across_.size(); ++at) beyond_[at] += (1 - part) * across_[at];
  Emit(into);
  // What was carried over becomes the start of the next new row.
  std::swap(below_, beyond_);
  std::ranges::fill(beyond_, 0.f);
}

void PictureRows::Emit(int row) {
  // Each sum holds full/shown weight along both axes; from 4x4 to 2x2 that is 4, so it is scaled
  // by 0.25.
  const auto area = static_cast<float>(static_cast<double>(shown_.width * shown_.height) /
                                       static_cast<double>(full_.width * full_.height));
  Color32* out = &picture_.At(0, picture_.Height() - 1 - row);
  for (size_t at = 0; at < below_.size(); at += kChannels, ++out) {
    const auto channel = [&](int which) {
      return static_cast<uint8_t>(std::min(below_[at + which] * area + 0.5f, 255.f));
    };
    *out = {channel(0), channel(1), channel(2), channel(3)};
  }
}

}  // namespace kelmo
