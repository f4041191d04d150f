#pragma once

#include <optional>
#include <span>

#include "engine/pictures/image.h"
#include "framework/values/vector2i.h"

// The game's door to the plugin that draws and reads the code on a photo.
namespace kelmo::BlockCode {

namespace Encoder {

inline constexpr int BlockSize = 6;
inline constexpr int BlockCodeImageWidth = 534;
inline constexpr int BlockCodeImageHeight = 168;
inline constexpr int BlockCodeWidth = 88;
inline constexpr int BlockCodeHeight = 27;

// The places inside the frame. Three of them carry nothing, and the others three bits each.
constexpr Vector2i GetBlockCodeSize() {
  return {BlockCodeImageWidth / BlockSize - 1, BlockCodeImageHeight / BlockSize - 2};
}
constexpr int GetTotalBlockDataSize() { return GetBlockCodeSize().Area() - 3; }

using Payload = std::array<uint8_t, GetTotalBlockDataSize() * 3 / 8>;
using Blocks = std::array<Color32, GetTotalBlockDataSize()>;

Blocks Encode(const Payload& source);
Image CreateImageData(const Blocks& encodedData);

// The blocks that so many bytes take: 0 if they are too many.
int CalculatedEncodedDataSize(int sourceSize);
// In pixels. Nothing if the blocks do not fit a code, or the picture would exceed a desired side above 0.
std::optional<Vector2i> CalculateRequiredImageSize(int encodedSize, Vector2i desiredSize);

}  // namespace Encoder

namespace Decoder {

// How many bytes the code in a picture's file has put into `outData`: 0 without a code.
int DecodeImage(std::span<const uint8_t> imageFileData, std::span<uint8_t> outData);

}  // namespace Decoder

}  // namespace kelmo::BlockCode
