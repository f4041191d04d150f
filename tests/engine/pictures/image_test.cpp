#include "engine/pictures/image.h"

#include "engine/pictures/orientation.h"
#include "support/odd_pictures.h"
#include "support/outside_pictures.h"

namespace kelmo {
namespace {

using namespace OddPictures;

// Smooth, as a photo is, and different in every corner.
Image Gradient(int width, int height) {
  Image picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      picture.At(x, y) = {static_cast<uint8_t>(255 * x / width), static_cast<uint8_t>(255 * y / height),
                          static_cast<uint8_t>(128 + 100 * x / width - 100 * y / height), 255};
    }
  }
  return picture;
}

// The largest difference of any channel of any pixel.
int Farthest(const Image& one, const Image& other) {
  int farthest = 0;
  for (size_t at = 0; at < one.Pixels().size(); ++at) {
    const Color32 a = one.Pixels()[at];
    const Color32 b = other.Pixels()[at];
    farthest = std::max({farthest, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
  }
  return farthest;
}

TEST(Image, APngIsReadOnlyAsFarAsItsRows) {
  const Image picture = Gradient(100, 100);
  // Data that inflates far past the rows costs nothing, and is not even looked at.
  for (const PngRows& rows : {PngRows{.mebibytesPast = 1024}, PngRows{.mebibytesPast = 1024, .damagedPast = true}})
    EXPECT_EQ(Image::Decode(Png(picture, rows)), picture) << rows.damagedPast;
  EXPECT_EQ(Image::Decode(Png(picture, {})), picture);
  EXPECT_FALSE(Image::Decode(Png(picture, {.given = 99})));
  EXPECT_EQ(Image::Decode(InterlacedPng(picture)), picture);
}

// Within a pixel's worth of the full-size picture made smaller, at the size that keeps its shape.
TEST(Image, IsDecodedAtTheSizeItIsShown) {
  const Image picture = Gradient(400, 300);
  const Bytes files[] = {picture.EncodePng(), InterlacedPng(picture), Jpeg(picture, {}),
                         Jpeg(picture, {.progressive = true, .lumaAcross = 2, .lumaDown = 2})};
  for (const Bytes& file : files) {
    const Image full = Image::Decode(file).value();
    for (const auto [shownSide, width, height] : {std::array{0, 400, 300},
                                                  {400, 400, 300},
                                                  {1000, 400, 300},
                                                  {399, 399, 299},
                                                  {160, 160, 120},
                                                  {37, 37, 28},
                                                  {1, 1, 1}}) {
      const std::optional<Image> shown = Image::Decode(file, {}, shownSide);
      ASSERT_TRUE(shown) << shownSide;
      ASSERT_EQ(std::pair(shown->Width(), shown->Height()), std::pair(width, height)) << shownSide;
      EXPECT_LE(Farthest(*shown, full.Resized(width, height)), 6) << shownSide;
    }
  }
}

// A photo's card never holds the whole photo, and a progressive one is refused before it would.
TEST(Image, APictureShownSmallCostsOnlyWhatItShows) {
  constexpr PictureLimit kCard{.mostWorkingBytes = 64 << 20};
  const Bytes& photo48 = LargePhoto();
  const int64_t before = PeakMegabytes();
  const std::optional<Image> card = Image::Decode(photo48, kCard, 640);
  ASSERT_TRUE(card);
  EXPECT_EQ(std::pair(card->Width(), card->Height()), std::pair(640, 480));
  EXPECT_FALSE(Image::Decode(JpegClaiming(8000, 6000, true), kCard, 640));
  // Whatever the limit, a file too small to hold the picture that it claims costs nothing.
  EXPECT_FALSE(Image::Decode(JpegClaiming(8000, 6000, true), {}, 640));
  EXPECT_LT(PeakMegabytes() - before, 50);

  const Image photo = Gradient(240, 250);
  EXPECT_EQ(Image::Decode(Jpeg(photo, {.progressive = true}), {.mostWorkingBytes = 1 << 20}, 100)->Width(), 96);
  EXPECT_FALSE(Image::Decode(Jpeg(photo, {.progressive = true}), {.mostWorkingBytes = 100 << 10}, 100));
  EXPECT_FALSE(Image::Decode(InterlacedPng(photo), {.mostWorkingBytes = 100 << 10}, 100));
  EXPECT_TRUE(Image::Decode(InterlacedPng(photo), {.mostWorkingBytes = 100 << 10}));
}

// Grey where its rows never came would pass for a photo; a file whose rows all came is read whatever follows them.
TEST(Image, AJpegThatEndsBeforeItsLastRowIsRefused) {
  const auto first = [](const Bytes& file, size_t size) {
    return Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
  };
  const auto withEnd = [](Bytes file, std::string_view end) {
    file.insert(file.end(), end.begin(), end.end());
    return file;
  };
  constexpr size_t kCut = 3 << 10;
  for (const bool progressive : {false, true}) {
    SCOPED_TRACE(progressive ? "progressive" : "baseline");
    const Bytes whole = PhotoOfSize(2048, 1536, {.progressive = progressive});
    const std::optional<Image> read = Image::Decode(whole);
    ASSERT_TRUE(read);
    const std::string_view text = AsText(whole);
    const size_t lastScan = text.rfind("\xFF\xDA");
    const size_t end = whole.size() - 2;  // Where its end is marked.
    const std::pair<Bytes, bool> files[] = {
        {first(whole, kCut), false},
        {withEnd(first(whole, kCut), "\xFF\xD9"), false},
        {first(whole, progressive ? lastScan : whole.size() / 2), false},
        {first(whole, lastScan + 40), false},
        {first(whole, end), true},
        {first(whole, end + 1), true},
        // Read on to the end, the scans of a progressive one never took a stranger's bytes after them.
        {withEnd(first(whole, end), "\xFF\xD8 a stranger's bytes"), !progressive},
        {withEnd(whole, std::string(1000, '\xFF')), true},
    };
    for (const auto& [file, rowsCame] : files) {
      const std::optional<Image> cut = Image::Decode(file);
      const std::optional<Image> shown = Image::Decode(file, {}, 300);
      if (rowsCame) {
        EXPECT_EQ(cut, read) << file.size();
        EXPECT_TRUE(shown) << file.size();
      } else {
        EXPECT_FALSE(cut) << file.size();
        EXPECT_FALSE(shown) << file.size();
      }
    }
  }
}

// Blocks of six colours, three across and two down, read back from the top.
TEST(Image, APhotoIsTurnedAsItsCameraNoted) {
  constexpr int kBlock = 8;
  const std::map<char, Color32> colours{{'R', {255, 0, 0, 255}},   {'G', {0, 255, 0, 255}},
                                        {'B', {0, 0, 255, 255}},   {'C', {0, 255, 255, 255}},
                                        {'M', {255, 0, 255, 255}}, {'Y', {255, 255, 0, 255}}};
  Image kept(3 * kBlock, 2 * kBlock);
  for (int y = 0; y < kept.Height(); ++y) {
    for (int x = 0; x < kept.Width(); ++x) kept.At(x, y) = colours.at("CMYRGB"[y / kBlock * 3 + x / kBlock]);
  }
  const std::pair<int, std::string_view> turns[] = {{0, "RGB/CMY"},  {1, "RGB/CMY"},  {2, "BGR/YMC"},  {3, "YMC/BGR"},
                                                    {4, "CMY/RGB"},  {5, "RC/GM/BY"}, {6, "CR/MG/YB"}, {7, "YB/MG/CR"},
                                                    {8, "BY/GM/RC"}, {9, "RGB/CMY"}};
  // Whatever follows the first note, such as what an editor left of the picture before it was turned.
  const std::string_view xmp = "http://ns.adobe.com/xap/1.0/";
  const Bytes unnoted(xmp.begin(), xmp.end());
  for (const auto& [orientation, rows] : turns) {
    for (const bool bigEndian : {false, true}) {
      const Bytes exif = ExifTurn(orientation, bigEndian);
      const auto jpeg = [&](std::vector<Bytes> blocks) {
        return Jpeg(kept, {.quality = 100, .app1 = std::move(blocks)});
      };
      std::vector<Bytes> files{jpeg({unnoted})};
      if (orientation > 0) {
        files = {jpeg({exif}), jpeg({ExifTurn(orientation, bigEndian, true)}),
                 jpeg({exif, ExifTurn(orientation == 6 ? 8 : 6, !bigEndian)}), jpeg({unnoted, exif}),
                 PngWithExif(kept, exif)};
      }
      // Each at its full size and made smaller.
      for (size_t which = 0; which < 2 * files.size(); ++which) {
        const Bytes& file = files[which / 2];
        const int shownSide = which % 2 == 0 ? 0 : 12;
        const std::optional<Image> upright = Image::Decode(file, {}, shownSide);
        ASSERT_TRUE(upright);
        const int block = shownSide ? kBlock / 2 : kBlock;
        const auto across = static_cast<int>(rows.find('/'));
        const auto down = static_cast<int>(rows.size() + 1) / (across + 1);
        ASSERT_EQ(std::pair(upright->Width(), upright->Height()), std::pair(across * block, down * block))
            << orientation;
        for (int row = 0; row < down; ++row) {
          for (int column = 0; column < across; ++column) {
            const Color32 wanted = colours.at(rows[row * (across + 1) + column]);
            const Color32 got =
                upright->At(column * block + block / 2, upright->Height() - 1 - row * block - block / 2);
            EXPECT_LE(Farthest(Image(1, 1, got), Image(1, 1, wanted)), 8)
                << orientation << (bigEndian ? " MM" : " II") << " in file " << which / 2 << " at " << shownSide
                << ", block " << row << ", " << column;
          }
        }
      }
    }
  }
}

// Whatever a stranger's block holds, the picture is read as it was kept.
TEST(Image, ACameraNoteIsReadSafelyFromAnyBytes) {
  const Bytes sound = ExifTurn(6);
  const auto changed = [&](size_t at, std::initializer_list<uint8_t> bytes) {
    Bytes block = sound;
    std::ranges::copy(bytes, block.begin() + static_cast<std::ptrdiff_t>(at));
    return block;
  };
  const auto cut = [&](size_t size) { return Bytes(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(size)); };
  // After "Exif\0\0": the byte order at 6, 42 at 8, the list's place at 10, its length at 14, its tags from 16.
  const std::pair<Bytes, int> blocks[] = {
      {sound, 6},
      {ExifTurn(8, true), 8},
      {cut(sound.size() - 4), 6},
      {cut(37), 1},
      {cut(6), 1},
      {{}, 1},
      {changed(0, {'e'}), 1},
      {changed(6, {'I', 'M'}), 1},
      {changed(8, {43}), 1},
      {changed(10, {0xFF, 0xFF, 0xFF, 0xFF}), 1},
      {changed(10, {0xF6, 0xFF, 0xFF, 0xFF}), 1},
      {changed(14, {0xFF, 0xFF}), 6},
      {changed(14, {1}), 1},
      {changed(30, {4}), 6},
      {ExifTurn(3, true, true), 3},
      {changed(30, {5}), 1},
      {changed(36, {9}), 1},
      {changed(36, {0}), 1},
  };
  for (const auto& [block, orientation] : blocks)
    EXPECT_EQ(OrientationOf(block).value_or(1), orientation) << block.size();
}

TEST(Image, TheFastestPngGivesTheSamePixels) {
  Image picture = Gradient(300, 200);
  picture.At(7, 9) = {1, 2, 3, 4};
  for (const Image::Channels channels : {Image::Channels::Rgb, Image::Channels::Rgba}) {
    const Bytes fastest = picture.EncodePng(channels, Image::Effort::Fastest);
    EXPECT_EQ(Image::Decode(fastest), Image::Decode(picture.EncodePng(channels)));
    EXPECT_NE(fastest, picture.EncodePng(channels));
  }
}

}  // namespace
}  // namespace kelmo
