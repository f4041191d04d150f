#include "engine/pictures/baked_picture.h"

#include <lz4.h>
#include <lz4hc.h>

namespace kelmo {
namespace {

// "Kelmo levels", and the form of this file: a change of the form is a new number.
constexpr std::array<uint8_t, 4> kMark = {'K', 'L', 'V', '1'};
// The mark, the width and height, and the length of each size's block, each a little-endian 32-bit number.
constexpr size_t kHeaderBytes = kMark.size() + 4 * (2 + BakedPicture::kSizes);
// Larger than any picture of the game's, and small enough that a size's bytes fit one LZ4 block.
constexpr int kLongestSide = 8192;
// LZ4 unpacks no byte into more than this many, so a block that claims more pixels than that is not whole: it would
// cost the memory of a picture that the file never held.
constexpr size_t kMostUnpacked = 255;

glm::ivec2 SizeOf(int width, int height, int size) {
  glm::ivec2 result(width, height);
  for (int i = 0; i < size; ++i) result = glm::max(result / 2, 1);
  return result;
}

void Put(Bytes& file, uint32_t number) {
  for (int shift = 0; shift < 32; shift += 8) file.push_back(static_cast<uint8_t>(number >> shift));
}

uint32_t Take(std::span<const uint8_t> bytes) {
  return bytes[0] | bytes[1] << 8U | bytes[2] << 16U | static_cast<uint32_t>(bytes[3]) << 24U;
}

}  // namespace

std::string BakedPicture::PathOf(std::string_view picturePath) {
  return std::filesystem::path(picturePath).replace_extension(".levels").string();
}

Bytes BakedPicture::Bake(Image picture) {
  picture.Premultiply();
  Bytes file(kMark.begin(), kMark.end());
  Put(file, picture.Width());
  Put(file, picture.Height());
  std::vector<Bytes> blocks;
  for (int size = 0; size < kSizes; ++size) {
    if (size > 0) picture = picture.Halved();
    const auto pixels = std::as_bytes(picture.Pixels());
    const int length = static_cast<int>(pixels.size());
    Bytes& block = blocks.emplace_back(LZ4_compressBound(length));
    // The slowest packing costs the build a little and a load nothing: it unpacks as fast as any.
    const int packed =
        LZ4_compress_HC(reinterpret_cast<const char*>(pixels.data()), reinterpret_cast<char*>(block.data()), length,
                        static_cast<int>(block.size()), LZ4HC_CLEVEL_MAX);
    if (packed <= 0) throw std::runtime_error("A picture's pixels could not be packed.");
    block.resize(packed);
    Put(file, packed);
  }
  for (const Bytes& block : blocks) file.insert(file.end(), block.begin(), block.end());
  return file;
}

std::optional<BakedPicture> BakedPicture::Read(Bytes file) {
  if (file.size() < kHeaderBytes || !std::equal(kMark.begin(), kMark.end(), file.begin())) return std::nullopt;
  const std::span<const uint8_t> header(file.data() + kMark.size(), kHeaderBytes - kMark.size());
  BakedPicture picture;
  const uint32_t width = Take(header.subspan(0, 4));
  const uint32_t height = Take(header.subspan(4, 4));
  if (width < 1 || height < 1 || width > kLongestSide || height > kLongestSide) return std::nullopt;
  picture.width_ = static_cast<int>(width);
  picture.height_ = static_cast<int>(height);
  picture.blocks_[0] = kHeaderBytes;
  for (int size = 0; size < kSizes; ++size) {
    const size_t length = Take(header.subspan(8 + 4 * size, 4));
    const glm::ivec2 pixels = SizeOf(picture.width_, picture.height_, size);
    if (length * kMostUnpacked < sizeof(Color32) * pixels.x * pixels.y) return std::nullopt;
    picture.blocks_[size + 1] = picture.blocks_[size] + length;
  }
  if (picture.blocks_.back() != file.size()) return std::nullopt;
  picture.file_ = std::move(file);
  return picture;
}

std::optional<Image> BakedPicture::Size(int size) const {
  const glm::ivec2 pixels = SizeOf(width_, height_, size);
  Image image(pixels.x, pixels.y);
  const auto into = std::as_writable_bytes(image.Pixels());
  const size_t start = blocks_[size];
  const size_t length = blocks_[size + 1] - start;
  const int unpacked =
      LZ4_decompress_safe(reinterpret_cast<const char*>(file_.data() + start), reinterpret_cast<char*>(into.data()),
                          static_cast<int>(length), static_cast<int>(into.size()));
  if (unpacked != static_cast<int>(into.size())) return std::nullopt;
  return image;
}

}  // namespace kelmo
