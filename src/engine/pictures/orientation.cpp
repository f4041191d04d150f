#include "engine/pictures/orientation.h"

namespace kelmo {
namespace {

// How the kept picture is read to give the upright one: across its columns first, and from which ends.
struct Turn {
  bool transposed;
  bool mirroredAcross;
  bool mirroredDown;
};
constexpr std::array<Turn, 9> kTurns{{
    {},
    {false, false, false},
    {false, true, false},
    {false, true, true},
    {false, false, true},
    {true, false, false},
    {true, true, false},
    {true, true, true},
    {true, false, true},
}};

}  // namespace

std::optional<int> OrientationInTiff(std::span<const uint8_t> tiff) {
  constexpr uint16_t kOrientationTag = 0x0112;
  // Cameras write it as a short; some tools as a long.
  constexpr uint16_t kShortType = 3;
  constexpr uint16_t kLongType = 4;
  constexpr size_t kTagBytes = 12;
  const std::string_view order = AsText(tiff.first(std::min<size_t>(tiff.size(), 2)));
  if (order != "II" && order != "MM") return {};
  // Less than zero for what lies beyond the block, where no list of tags can be.
  const auto number = [&](size_t at, size_t bytes) {
    if (at > tiff.size() || bytes > tiff.size() - at) return int64_t{-1};
    int64_t value = 0;
    for (size_t i = 0; i < bytes; ++i) value |= int64_t{tiff[at + i]} << 8 * (order == "II" ? i : bytes - 1 - i);
    return value;
  };
  if (number(2, 2) != 42) return {};
  const int64_t list = number(4, 4);
  const int64_t tags = list < 0 ? -1 : number(static_cast<size_t>(list), 2);
  for (int64_t tag = 0; tag < tags; ++tag) {
    const size_t at = static_cast<size_t>(list) + 2 + kTagBytes * static_cast<size_t>(tag);
    const int64_t name = number(at, 2);
    if (name < 0) return {};
    if (name != kOrientationTag) continue;
    const int64_t type = number(at + 2, 2);
    const int64_t orientation = type == kShortType ? number(at + 8, 2) : type == kLongType ? number(at + 8, 4) : 1;
    return orientation >= 1 && orientation <= 8 ? static_cast<int>(orientation) : 1;
  }
  return {};
}

std::optional<int> OrientationOf(std::span<const uint8_t> app1) {
  constexpr std::string_view kExif{"Exif\0\0", 6};
  if (!AsText(app1).starts_with(kExif)) return {};
  return OrientationInTiff(app1.subspan(kExif.size()));
}

Image Upright(Image stored, int orientation) {
  if (orientation <= 1 || orientation >= static_cast<int>(kTurns.size())) return stored;
  const Turn turn = kTurns[orientation];
  const int width = turn.transposed ? stored.Height() : stored.Width();
  const int height = turn.transposed ? stored.Width() : stored.Height();
  Image upright(width, height);
  // From the top, as the camera's note counts.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int across = turn.mirroredAcross ? width - 1 - x : x;
      int down = turn.mirroredDown ? height - 1 - y : y;
      if (turn.transposed) std::swap(across, down);
      upright.At(x, height - 1 - y) = stored.At(across, stored.Height() - 1 - down);
    }
  }
  return upright;
}

}  // namespace kelmo
