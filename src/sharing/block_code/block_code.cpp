/*
 * Passes the game's calls on to the plugin and converts between the two sides' colours and sizes.
 * A payload becomes one colour a block in Encode and then a picture in CreateImageData, while
 * DecodeImage leads from a picture's file back to bytes.
 */
#include "sharing/block_code/block_code.h"

#include "plugins/blockcode/blockcode.h"

namespace kelmo::BlockCode {

static_assert(sizeof(BcColor) == sizeof(Color32));

// The 2285 blocks of three bits hold 6855 bits, so a payload is 856 whole bytes and seven bits are
// left over.
Encoder::Blocks Encoder::Encode(const Payload& source) {
  Blocks blocks;
  bcEncodeData(source.data(), source.size(), reinterpret_cast<BcColor*>(blocks.data()));
  return blocks;
}

Image Encoder::CreateImageData(const Blocks& encodedData) {
  Image image(BlockCodeImageWidth, BlockCodeImageHeight);
  bcFormatPixels(reinterpret_cast<const BcColor*>(encodedData.data()), encodedData.size(), image.Width(),
                 image.Height(), BlockSize, reinterpret_cast<BcColor*>(image.Pixels().data()));
  image.FlipRows();
  return image;
}

int Encoder::CalculatedEncodedDataSize(int sourceSize) {
  return static_cast<int>(bcCalculateEncodedDataSize(sourceSize));
}

std::optional<Vector2i> Encoder::CalculateRequiredImageSize(int encodedSize, Vector2i desiredSize) {
  uint32_t width = 0;
  uint32_t height = 0;
  if (!bcCalculateImageDimensions(encodedSize, &width, &height, BlockSize, desiredSize.X, desiredSize.Y)) return {};
  return Vector2i(static_cast<int>(width), static_cast<int>(height));
}

int Decoder::DecodeImage(std::span<const uint8_t> imageFileData, std::span<uint8_t> outData) {
  const uint32_t decoded = bcProcessImageFile(imageFileData.data(), imageFileData.size(), outData.data(),
                                              outData.size(), Encoder::BlockCodeWidth, Encoder::BlockCodeHeight);
  // If 900 bytes are reported for a span of 856, the answer is 856.
  return std::min(static_cast<int>(decoded), static_cast<int>(outData.size()));
}

}  // namespace kelmo::BlockCode
