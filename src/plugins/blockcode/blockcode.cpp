/*
 * The C interface to the photo code, joining the format, the drawing and the reader. To write a
 * code, a caller turns bytes into block colours and then those colours into pixels; to read one,
 * it hands over an image file and gets the bytes back. No state is kept between calls.
 */
#include "plugins/blockcode/blockcode.h"

#include <algorithm>

#include "plugins/blockcode/code_picture.h"
#include "plugins/blockcode/code_reader.h"

using namespace kelmo::blockcode;

void bcEncodeData(const std::uint8_t* source, std::uint32_t source_size, BcColor* blocks) {
  // A source that is too long leaves the blocks untouched, so the caller should check the size
  // beforehand.
  if (bcCalculateEncodedDataSize(source_size) == 0) return;
  Message message{};
  std::copy_n(source, std::min<size_t>(source_size, message.size()), message.begin());
  std::ranges::transform(ToInks(message, kSweetsLook).data, blocks,
                         [](Ink ink) { return ColorOf(kSweetsLook.inks[ink]); });
}

void bcFormatPixels(const BcColor* blocks, std::uint32_t count, std::uint32_t width, std::uint32_t height,
                    std::uint32_t block_size, BcColor* pixels) {
  // The parity that has no room among the data follows from the data.
  DataInks data{};
  // Colours past the data blocks are ignored, and blocks that are not given stay ink 0.
  std::transform(blocks, blocks + std::min<std::uint32_t>(count, kDataBlocks), data.begin(),
                 [](BcColor color) { return InkOf(kSweetsLook, color); });
  const Code code{data, ToInks(MessageOf(data), kSweetsLook).extra};
  DrawCode(Layout(code, kSweetsLook), kSweetsLook, width, height, block_size, pixels);
}

std::uint32_t bcProcessImageFile(const std::uint8_t* file, std::uint32_t file_size, std::uint8_t* output,
                                 std::uint32_t output_size, std::int32_t code_width, std::int32_t code_height) {
  // Only 88 and 27 pass, the last column and row of 89 by 28.
  if (code_width != kColumns - 1 || code_height != kRows - 1) return 0;
  const std::optional<Photo> photo = DecodePhotoFile({file, file_size});
  const std::optional<Message> message = photo ? ReadCode(*photo) : std::nullopt;
  if (!message) return 0;

  const std::uint32_t written = std::min<std::uint32_t>(output_size, kCarriedBytes);
  std::copy_n(message->begin(), written, output);
  return written;
}

std::uint32_t bcCalculateEncodedDataSize(std::uint32_t source_size) {
  // Three bits to a block give 2285 * 3 / 8 = 856 bytes. That is above the 848 carried, so the
  // last 8 of a source of 856 are accepted but dropped.
  return source_size <= kDataBlocks * 3 / 8 ? kDataBlocks : 0;
}

bool bcCalculateImageDimensions(std::uint32_t encoded_size, std::uint32_t* width, std::uint32_t* height,
                                std::uint32_t block_size, std::int32_t desired_width, std::int32_t desired_height) {
  *width = kColumns * block_size;
  *height = kRows * block_size;
  // Both sides are widened to 64 bits, so a large unsigned size is not mistaken for a negative
  // one.
  const auto fits = [](std::int64_t size, std::int32_t desired) { return desired <= 0 || size <= desired; };
  return encoded_size <= kDataBlocks && fits(*width, desired_width) && fits(*height, desired_height);
}
