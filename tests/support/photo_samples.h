#pragma once

#include <random>

#include "plugins/blockcode/code_picture.h"
#include "sharing/block_code/block_code.h"
#include "sharing/photo_capture/photo_composition.h"

namespace kelmo {

// A photo of nothing that carries random bytes, in the code's present look or in an earlier one.
struct SamplePhoto {
  explicit SamplePhoto(unsigned seed, const blockcode::Look& look = blockcode::kSweetsLook) {
    std::mt19937 random(seed);
    for (uint8_t& byte : payload) byte = static_cast<uint8_t>(random());
    const Image code =
        look.sweets ? BlockCode::Encoder::CreateImageData(BlockCode::Encoder::Encode(payload)) : DrawnAs(look, payload);
    picture = CompositeScreenshot(Image(kPhotoSize, 457, {143, 214, 247, 255}), {}, code);
  }

  // The code as photos in that look were drawn.
  static Image DrawnAs(const blockcode::Look& look, std::span<const uint8_t> payload) {
    blockcode::Message message{};
    std::copy_n(payload.begin(), message.size(), message.begin());
    Image code(BlockCode::Encoder::BlockCodeImageWidth, BlockCode::Encoder::BlockCodeImageHeight);
    blockcode::DrawCode(blockcode::Layout(blockcode::ToInks(message, look), look), look, code.Width(), code.Height(),
                        BlockCode::Encoder::BlockSize, reinterpret_cast<BcColor*>(code.Pixels().data()));
    code.FlipRows();
    return code;
  }

  // As a chat app would pass it on.
  Image Scaled(float scale) const {
    return picture.Resized(RoundToInt(kPhotoSize * scale), RoundToInt(kPhotoSize * scale));
  }

  bool IsReadFrom(std::span<const uint8_t> file) const {
    std::array<uint8_t, 848> read{};
    return BlockCode::Decoder::DecodeImage(file, read) == std::ssize(read) &&
           std::equal(read.begin(), read.end(), payload.begin());
  }

  BlockCode::Encoder::Payload payload{};
  Image picture;
};

}  // namespace kelmo
