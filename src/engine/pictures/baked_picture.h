#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/pictures/image.h"

namespace kelmo {

// One of the game's own pictures as the GPU takes it: premultiplied, at its full, half and quarter sizes, each a raw
// LZ4 block as the saves are. The baker puts one beside each picture that the game draws, so that loading a size of
// it is a copy, where the picture itself has to be inflated, premultiplied and halved. The file is checked as it is
// read, as any file is: one that is not whole gives nothing, and the picture beside it is decoded instead.
class BakedPicture {
 public:
  static constexpr int kSizes = 3;

  // Where the baked sizes of an asset's picture lie, such as "art/menus/title.levels" for "art/menus/title.png".
  static std::string PathOf(std::string_view picturePath);

  // The sizes of a picture as it was decoded: premultiplied, and each smaller one the next larger one halved.
  static Bytes Bake(Image picture);

  static std::optional<BakedPicture> Read(Bytes file);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // The pixels of one size, from 0 for the full one; nothing when its block is damaged.
  std::optional<Image> Size(int size) const;

 private:
  BakedPicture() = default;

  Bytes file_;
  int width_ = 0;
  int height_ = 0;
  // Where each size's block starts in the file, and where the last one ends.
  std::array<size_t, kSizes + 1> blocks_{};
};

}  // namespace kelmo
