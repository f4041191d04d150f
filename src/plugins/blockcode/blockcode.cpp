#include "plugins/blockcode/blockcode.h"

#include <algorithm>

#include "plugins/blockcode/code_reader.h"

using namespace kelmo::blockcode;

namespace {

BcColor ColorOf(Ink ink) {
  const auto channel = [ink](int bit) { return static_cast<std::uint8_t>(ink >> bit & 1 ? 255 : 0); };
  return {channel(2), channel(1), channel(0), 255};
}

}  // namespace

void bcEncodeData(const std::uint8_t* source, std::uint32_t source_size, BcColor* blocks) {
  if (bcCalculateEncodedDataSize(source_size) == 0) return;
  Message message{};
  std::copy_n(source, std::min<size_t>(source_size, message.size()), message.begin());
  std::ranges::transform(ToInks(message), blocks, ColorOf);
}

void bcFormatPixels(const BcColor* blocks, std::uint32_t count, std::uint32_t width, std::uint32_t height,
                    std::uint32_t block_size, BcColor* pixels) {
  std::array<BcColor, kBlocks> grid{};
  std::uint32_t next = 0;
  for (int block = 0; block < kBlocks; ++block) {
    grid[block] = IsFrame(block) || next == count ? ColorOf(FrameInk(block)) : blocks[next++];
  }

  const std::uint32_t edge = std::max(block_size, 1U);
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const bool inside = x / edge < kColumns && y / edge < kRows;
      *pixels++ = inside ? grid[y / edge * kColumns + x / edge] : ColorOf(kInks - 1);
    }
  }
}

std::uint32_t bcProcessImageFile(const std::uint8_t* file, std::uint32_t file_size, std::uint8_t* output,
                                 std::uint32_t output_size, std::int32_t code_width, std::int32_t code_height) {
  if (code_width != kColumns - 1 || code_height != kRows - 1) return 0;
  const std::optional<Photo> photo = DecodePhotoFile({file, file_size});
  const std::optional<Message> message = photo ? ReadCode(*photo) : std::nullopt;
  if (!message) return 0;

  const std::uint32_t written = std::min<std::uint32_t>(output_size, kCarriedBytes);
  std::copy_n(message->begin(), written, output);
  return written;
}

std::uint32_t bcCalculateEncodedDataSize(std::uint32_t source_size) {
  return source_size <= kDataBlocks * 3 / 8 ? kDataBlocks : 0;
}

bool bcCalculateImageDimensions(std::uint32_t encoded_size, std::uint32_t* width, std::uint32_t* height,
                                std::uint32_t block_size, std::int32_t desired_width, std::int32_t desired_height) {
  *width = kColumns * block_size;
  *height = kRows * block_size;
  const auto fits = [](std::int64_t size, std::int32_t desired) { return desired <= 0 || size <= desired; };
  return encoded_size <= kDataBlocks && fits(*width, desired_width) && fits(*height, desired_height);
}
