/*
 * Finds a picture's width and height from its leading bytes, without decoding any pixels. The
 * file's signature picks the reader, and a reader that runs out of bytes gives a zero size.
 */
#include "sharing/camera_roll/image_header.h"

#include "engine/io/files.h"
#include "sharing/block_code/integer_utils.h"

namespace kelmo {
namespace {

Vector2i DecodePng(std::span<const uint8_t> file) {
  if (file.size() < 24) return {};
  return {static_cast<int>(IntegerUtils::BytesToInt(file.subspan<16, 4>())),
          static_cast<int>(IntegerUtils::BytesToInt(file.subspan<20, 4>()))};
}

Vector2i DecodeJfif(std::span<const uint8_t> file) {
  constexpr uint8_t kBaselineFrame = 0xC0;
  const auto word = [file](size_t at) { return file[at] << 8 | file[at + 1]; };
  // Each segment is a two-byte marker and then a length that counts its own two bytes, so a length
  // of 16 at offset 2 leads to the next marker at 2 + 2 + 16 = 20.
  for (size_t at = 2; at + 9 <= file.size() && file[at] == 0xFF; at += 2 + word(at + 2)) {
    if (file[at + 1] == kBaselineFrame) return {static_cast<int16_t>(word(at + 7)), static_cast<int16_t>(word(at + 5))};
  }
  return {};
}

}  // namespace

Vector2i ImageHeader::GetDimensions(std::span<const uint8_t> file) {
  if (AsText(file).starts_with("\x89PNG\r\n\x1A\n")) return DecodePng(file);
  if (AsText(file).starts_with("\xFF\xD8")) return DecodeJfif(file);
  return {};
}

}  // namespace kelmo
