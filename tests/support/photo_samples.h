#pragma once

#include <random>

#include "sharing/block_code/block_code.h"
#include "sharing/photo_capture/photo_composition.h"

namespace kelmo {

// A photo of nothing that carries random bytes.
struct SamplePhoto {
  explicit SamplePhoto(unsigned seed) {
    std::mt19937 random(seed);
    for (uint8_t& byte : payload) byte = static_cast<uint8_t>(random());
    picture = CompositeScreenshot(Image(kPhotoSize, 457, {143, 214, 247, 255}), {},
                                  BlockCode::Encoder::CreateImageData(BlockCode::Encoder::Encode(payload)));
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
