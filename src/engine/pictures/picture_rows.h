#pragma once

#include <optional>

#include "engine/pictures/image.h"

namespace kelmo {

// The size that a file's own header claims, before anything of it is decoded.
struct PictureSize {
  int64_t width;
  int64_t height;

  bool operator==(const PictureSize&) const = default;
};

// A number of a file's header, as both formats keep them.
int64_t BigEndian(std::span<const uint8_t> bytes);

// The size at which a picture is shown: no larger than `shownSide` on its longer side, and never enlarged.
PictureSize ShownSize(PictureSize full, int shownSide);

// Takes a picture's rows from the top, as a decoder gives them, into a picture of the shown size. A row is folded in
// as it comes, each new pixel the average of the area that it covers, so that the full size is never held.
class PictureRows {
 public:
  PictureRows(PictureSize full, PictureSize shown);

  // Where the decoder puts the next row, at the full width. At the full size it is the picture's own row.
  std::span<Color32> Row();
  void Take();

  bool IsWhole() const { return taken_ == full_.height; }
  Image Picture() && { return std::move(picture_); }

 private:
  // What one source pixel or row gives to the new one that it begins in; the rest goes to the next.
  struct Share {
    int into;
    float part;
  };
  Share ShareOf(int64_t at, int64_t full, int64_t shown) const;

  void FoldAcross();
  void FoldDown();
  void Emit(int row);

  PictureSize full_;
  PictureSize shown_;
  Image picture_;
  int taken_ = 0;

  std::vector<Color32> row_;
  std::vector<Share> columns_;
  std::vector<float> across_;  // The row being taken, at the shown width, four channels a pixel.
  std::vector<float> below_;   // The new row that it begins in, and the one after.
  std::vector<float> beyond_;
};

}  // namespace kelmo
