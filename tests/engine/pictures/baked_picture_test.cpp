/*
 * Bakes generated pictures into bytes, reads them back and compares each stored size with one made
 * directly from the picture. The second half damages a valid file in one way at a time. Read
 * refuses what the header and the total length give away, while a fault inside the blocks shows
 * only when Size unpacks one.
 */
#include "engine/pictures/baked_picture.h"

#include <gtest/gtest.h>

namespace kelmo {
namespace {

// Edges in every colour and coverage, as a drawing's antialiased rim has them.
Image Drawing(int width, int height) {
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The casts wrap at 256, which scatters the values. At (4, 5) the colour is 148, 199 (455 -
      // 256) and 1, and the alpha 5 (261 - 256), as 20 is no multiple of 3.
      image.At(x, y) = {static_cast<uint8_t>(37 * x), static_cast<uint8_t>(91 * y), static_cast<uint8_t>(x ^ y),
                        static_cast<uint8_t>(x * y % 3 == 0 ? 255 : 29 * (x + y))};
    }
  }
  return image;
}

TEST(BakedPicture, HoldsEachSizeAsTheGameWouldHaveMadeItFromThePicture) {
  // Covers a single pixel, odd sides that do not halve evenly, a strip one pixel high and a larger
  // picture.
  for (auto [width, height] : {std::pair{1, 1}, {5, 3}, {64, 1}, {7, 9}, {300, 200}}) {
    SCOPED_TRACE(fmt::format("{} x {}", width, height));
    Image made = Drawing(width, height);
    const std::optional<BakedPicture> baked = BakedPicture::Read(BakedPicture::Bake(made));
    ASSERT_TRUE(baked);
    EXPECT_EQ(baked->Width(), width);
    EXPECT_EQ(baked->Height(), height);
    // Premultiplying comes before the halving, so that transparent pixels weigh less in the
    // averaged colour. Bake was given the picture as it was, and the stored sizes are expected
    // premultiplied.
    made.Premultiply();
    for (int size = 0; size < BakedPicture::kSizes; ++size) {
      if (size > 0) made = made.Halved();
      EXPECT_EQ(baked->Size(size), made) << "size " << size;
    }
  }
  EXPECT_EQ(BakedPicture::PathOf("art/menus/title.png"), "art/menus/title.levels");
}

// Each number of the header is a little-endian 32-bit word: the mark, the width and height, then the blocks' lengths.
void SetWord(Bytes& file, size_t word, uint32_t value) {
  // The lowest byte goes first: 8000 is 0x1F40, so word 1 gets 40 1F 00 00 at bytes 4 to 7.
  for (size_t i = 0; i < 4; ++i) file.at(4 * word + i) = static_cast<uint8_t>(value >> (8 * i));
}

TEST(BakedPicture, AFileThatIsNotWholeGivesNothingAndCostsNoMoreThanItHolds) {
  const Bytes whole = BakedPicture::Bake(Drawing(40, 30));
  const auto changed = [&](const std::function<void(Bytes&)>& change) {
    // Works on a copy, so one case's damage does not carry over into the next.
    Bytes file = whole;
    change(file);
    return file;
  };
  const std::pair<Bytes, const char*> broken[] = {
      {{}, "nothing"},
      {changed([](Bytes& file) { file.resize(10); }), "a header cut short"},
      {changed([](Bytes& file) { file.pop_back(); }), "a block cut short"},
      {changed([](Bytes& file) { file.push_back(0); }), "a byte too many"},
      {changed([](Bytes& file) { file[3] = '2'; }), "another form of the file"},
      {changed([](Bytes& file) { SetWord(file, 1, 0); }), "no width"},
      {changed([](Bytes& file) { SetWord(file, 2, 100'000); }), "a height beyond any picture"},
      {changed([](Bytes& file) {
         SetWord(file, 1, 8000);
         SetWord(file, 2, 8000);
       }),
       "far more pixels than its blocks could unpack to"}};
  for (const auto& [file, what] : broken) EXPECT_FALSE(BakedPicture::Read(file)) << what;

  // Blocks of the right total length, each cut in the wrong place: every size that they give is refused.
  const std::optional<BakedPicture> shifted = BakedPicture::Read(changed([](Bytes& file) {
    const auto length = [&](size_t word) {
      return file[4 * word] | file[4 * word + 1] << 8 | file[4 * word + 2] << 16;
    };
    // The changes -1, +2 and -1 cancel out, so the total still fits and Read accepts the file. The
    // first block loses its last byte, the second gains a byte at either end, and the third loses
    // its first.
    SetWord(file, 3, length(3) - 1);
    SetWord(file, 4, length(4) + 2);
    SetWord(file, 5, length(5) - 1);
  }));
  ASSERT_TRUE(shifted);
  for (int size = 0; size < BakedPicture::kSizes; ++size) EXPECT_FALSE(shifted->Size(size)) << "size " << size;
}

}  // namespace
}  // namespace kelmo
