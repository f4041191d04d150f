/*
 * Feeds the input to the photo decoders twice over: as the bytes of an image file, and for some
 * sizes as the colours of a drawn code that the code reader must look at.
 */
#include <array>

#include "plugins/blockcode/code_reader.h"
#include "sharing/block_code/block_code.h"
#include "sharing/camera_roll/image_header.h"

using namespace kelmo;

namespace {

// Chance would never find a frame, so the input is also drawn as blocks inside a true one of either look, on a photo
// of its choosing.
blockcode::Photo PhotoOf(std::span<const uint8_t> input) {
  using namespace blockcode;
  const Look& look = input.front() % 2 ? kSweetsLook : kCubeLook;
  // Sides run from 150 to 405. The first byte also chose the look, so an odd width always comes
  // with kSweetsLook.
  Photo photo{.width = 150 + input.front(), .height = 150 + input.back()};
  photo.rgb.resize(size_t{3} * photo.width * photo.height);
  for (int y = kCodeTop * photo.height / kPhotoSize; y < photo.height; ++y) {
    for (int x = 0; x < photo.width; ++x) {
      // Maps the pixel's centre, not its corner, to a block; the clamps below give pixels outside
      // the grid its nearest block.
      const int column = ((2 * x + 1) * kPhotoSize / (2 * photo.width) - kCodeLeft) / kBlockSize;
      const int row = ((2 * y + 1) * kPhotoSize / (2 * photo.height) - kCodeTop) / kBlockSize;
      const int block = std::clamp(row, 0, kRows - 1) * kColumns + std::clamp(column, 0, kColumns - 1);
      for (int channel = 0; channel < 3; ++channel) {
        photo.rgb[3 * (y * photo.width + x) + channel] = IsMark(look, block)
                                                             ? look.inks[FrameInk(block)] >> (16 - 8 * channel) & 255
                                                             : input[(3 * block + channel) % input.size()];
      }
    }
  }
  return photo;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span input(data, size);
  std::array<uint8_t, 848> payload{};
  BlockCode::Decoder::DecodeImage(input, payload);
  ImageHeader::GetDimensions(input);
  // Sizes 1, 9, 17 and so on: never 0, as PhotoOf needs a first and a last byte.
  if (size % 8 == 1) blockcode::ReadCode(PhotoOf(input));
  return 0;
}
