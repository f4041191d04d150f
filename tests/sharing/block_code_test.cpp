/*
 * Follows a piece of the world into a photo and back. A record of the area is wrapped in layers
 * that salt it and detect changes, the bytes are drawn as a block code, and the code is set below
 * the view. Reading a photo needs the salt picture that it was written with. The tests start at
 * the bytes of the record, go on to whole photos that were scaled, compressed or spoiled, and end
 * with the layout of the photo and the reading of image headers.
 */
#include <gmock/gmock.h>

#include "content/photos/salt_image.h"
#include "sharing/block_code/payload_layers.h"
#include "sharing/camera_roll/image_header.h"
#include "sharing/photo_capture/texture_blitter.h"
#include "support/photo_samples.h"
#include "world/jelly/jelly_controller.h"

namespace kelmo {
namespace {

using Record = CompactEncodedAreaData;

// The record takes a controller and finds the cell from its collider's position, so that has to be
// set before Add.
void AddJelly(Record& record, int32_t kind, Vector2 cell) {
  JellyController jelly;
  jelly.Jelly = Jelly(CompoundType(kind));
  jelly.Collider().SetPosition(cell);
  record.Add(jelly);
}

// An empty cell gives the kind of a default Jelly; GetTypeAt is what tells empty from filled.
int32_t KindAt(const Record& record, int x, int y) {
  return record.GetJellyAt({x, y}).value_or(Jelly()).CompoundType.RawValue();
}

// The buffer starts as zeros, so bytes that the layer does not write compare equal between two
// calls.
Bytes Written(const IByteBufferSerializable& layer, size_t size) {
  Bytes bytes(size);
  EXPECT_TRUE(layer.WriteBuffer(bytes));
  return bytes;
}

TEST(PhotoPayload, CoversTheCellsThatItsAreaTouchesUpToItsLimit) {
  const std::pair<Rect, Vector2i> cases[] = {
      {{-4, -2, 7, 5}, {7, 5}}, {{10.5f, -0.5f, 7, 5}, {8, 6}}, {{0, 0, 15, 11}, {14, 10}}, {{0, 0, 20, 7}, {20, 7}}};
  for (const auto& [area, size] : cases) {
    Record record;
    record.Reset(area);
    EXPECT_EQ(record.GetAreaSize(), size) << size.ToString();
  }
}

TEST(PhotoPayload, HasItsFieldsWhereTheFormatSays) {
  Record record;
  record.Reset({-3, -2, 7, 5});
  // The area covers columns -3 to 3 and rows -2 to 2, so the last jelly, at column 4, lies outside
  // and must leave no trace.
  for (const auto& [kind, cell] : {std::pair{0x0302, Vector2(-2, -2)}, {7, {-3, -1}}, {0x0302, {3, 2}}, {9, {4, 2}}}) {
    AddJelly(record, kind, cell);
  }

  // A key of zero changes nothing under XOR, so the fields can be read as they are.
  const Bytes plain = Written(SaltWrapSerializable(std::make_unique<BlockCodeDataContainer>(record), {0}), 856);
  EXPECT_THAT(std::span(plain).first(8), testing::ElementsAre(1, 3, 7, 5, 0x7A, 0xDA, 0, 0));
  // Two bytes come before the record, then width and height, then two bytes for each cell, row by
  // row. Cell -3,-1 has index 7 and uses table entry 1. Cell 3,2 has index 4 * 7 + 6 = 34 and
  // shares entry 0 with the first jelly, as their kinds are equal.
  EXPECT_EQ(plain[4 + 2 * 7], 1);
  EXPECT_EQ(plain[4 + 2 * 34], 0);
  // The table of kinds starts after room for all 140 cells, at 4 + 2 * 140 = 284. Each kind takes
  // four bytes, lowest first, so 0x0302 reads 2, 3, 0, 0. Kind 9 is missing, as its cell was
  // outside.
  EXPECT_THAT(std::span(plain).subspan(284, 9), testing::ElementsAre(2, 3, 0, 0, 7, 0, 0, 0, 0));

  const Bytes salted =
      Written(SaltWrapSerializable(std::make_unique<BlockCodeDataContainer>(record), {10, 20, 30}), 856);
  // Byte 0 is left unsalted, yet the key still counts from it: byte 1 is mixed with 20, byte 2
  // with 30 and byte 3 with 10 again.
  for (size_t i = 0; i < salted.size(); ++i) ASSERT_EQ(salted[i] ^ plain[i], i == 0 ? 0 : 10 * (i % 3 + 1)) << i;
}

TEST(PhotoPayload, RefusesAnyChangedByteAndAnyShortBuffer) {
  Record record;
  record.Reset({0, 0, 7, 5});
  const auto layers = KelmoBlockCodeSerializer::Create(record, MakeSaltImage());
  Bytes sound = Written(*layers, 856);
  // Cut to what the layers need, so that the loop below changes no byte beyond them.
  sound.resize(layers->CalculateRequiredBufferSize());

  for (size_t i = 0; i < sound.size(); ++i) {
    Bytes changed = sound;
    EXPECT_FALSE(layers->ReadBuffer(std::span(changed).first(i))) << i;
    // A fresh copy, so that nothing the short read may have done to the bytes can cause the next
    // refusal.
    changed = sound;
    changed[i] ^= 4;
    EXPECT_FALSE(layers->ReadBuffer(changed)) << i;
  }
  EXPECT_FALSE(record.ReadBuffer(std::span(sound).first(Record::OUTPUT_SIZE - 1)));
  // The untouched bytes still read after all the refusals, so those came from the changes and not
  // from the layers.
  EXPECT_TRUE(layers->ReadBuffer(sound));
}

TEST(PhotoPayload, AFullTableLeavesTheCellAsItWas) {
  Record record;
  record.Reset({0, 0, 7, 5});
  // Each kind replaces the one before in the same cell but keeps its table entry, so the last kind
  // finds the table full and the cell stays at MAX_KELMO.
  for (int kind = 1; kind <= Record::MAX_KELMO + 1; ++kind) AddJelly(record, kind, {0, 0});
  EXPECT_EQ(KindAt(record, 0, 0), Record::MAX_KELMO);

  // Kind 3 has an entry from the loop, so a full table can still take more jellies of it.
  AddJelly(record, 3, {1, 0});
  EXPECT_EQ(KindAt(record, 1, 0), 3);
  EXPECT_EQ(record.GetTypeAt({1, 0}), Record::Kind::Jelly);
  EXPECT_EQ(record.GetTypeAt({2, 0}), std::nullopt);
}

TEST(PhotoPayload, AForgedRecordIsNotPlaceableAndIsSafeToRead) {
  struct Forgery {
    const char* what;
    size_t offset;
    uint8_t byte;
  };
  // Offsets count from the start of the record: width, height, then the two slot bytes of cell 0,
  // and the first kind at 2 + 2 * 140 = 282. A height of 11 is too much because 14 * 11 = 154
  // exceeds 140 cells.
  constexpr Forgery kForgeries[] = {
      {"no width", 0, 0},           {"too wide", 0, 200},           {"too high", 1, 11},
      {"a jelly's slot", 2, 140},   {"an object's slot", 3, 0x81},  {"an empty jelly", 282, 0},
      {"an unknown kind", 282, 16}, {"an unknown pattern", 285, 99}};
  Record sound;
  sound.Reset({0, 0, 14, 10});
  AddJelly(sound, 2, {0, 0});
  ASSERT_TRUE(sound.IsPlaceable());

  for (const auto& [what, offset, byte] : kForgeries) {
    Bytes bytes = Written(sound, Record::OUTPUT_SIZE);
    bytes[offset] = byte;
    Record forged;
    // The record alone accepts forged content, as it checks no more than the length here; callers
    // have to ask IsPlaceable before they build from it.
    ASSERT_TRUE(forged.ReadBuffer(bytes));
    EXPECT_FALSE(forged.IsPlaceable()) << what;
    EXPECT_FALSE(forged.GetObjectAt({0, 0})) << what;
    // With a width of 200 this cell counts as inside, at index 9 * 200 + 199 = 1999, far beyond
    // the 140 cells stored.
    EXPECT_FALSE(forged.GetJellyAt({199, 9})) << what;
  }
}

TEST(PhotoSalt, TakesThreeBitsAPixelFromTheTopAndSkipsTheLeftCorners) {
  Image picture(3, 2, {255, 255, 255, 0});
  picture.At(1, 1) = {129, 128, 0, 0};
  picture.At(2, 0) = {0, 255, 0, 255};
  // Each pixel gives the lowest bit of red, green and blue, filled in from the low end of the
  // byte; alpha is ignored. The pixel at 1,1 comes first: 129, 128, 0 gives 001. The white one
  // beside it gives 111. The white one at 1,0 is split over both bytes, and 0, 255, 0 ends with
  // 010.
  EXPECT_THAT(SaltWrapSerializable::KeyFromPicture(picture), testing::ElementsAre(0b11'111'001, 0b010'1));

  Record record;
  EXPECT_THROW(KelmoBlockCodeSerializer::Create(record, Image(2, 1)), std::invalid_argument);
}

Bytes Fixture(std::string_view name) {
  return ReadFile(fmt::format("{}/tests/sharing/fixtures/{}", KELMO_SOURCE_DIR, name)).value();
}

// Photos from before the code looked like sweets are kept and shared, so they must always read, and the old look
// is drawn as it was for the benchmarks that compare the two.
TEST(PhotoCode, PhotosInTheFirstLookStillRead) {
  struct Kept {
    const char* file;
    Vector2i size;
    Vector2i cell;
    Jelly jelly;
  };
  const Kept kKept[] = {{"photo.png", {7, 5}, {3, 1}, Jelly(JellyType::Yellow)},
                        {"cube_treetops_close.png", {7, 5}, {0, 1}, Jelly(JellyType::Brick)},
                        {"cube_treetops_wide.png", {14, 10}, {0, 0}, Jelly(JellyType::Grass)}};
  for (const auto& [name, size, cell, jelly] : kKept) {
    const Bytes file = Fixture(name);
    const std::optional<Record> record = ReadAreaFromPhoto(file, MakeSaltImage());
    ASSERT_TRUE(record) << name;
    EXPECT_EQ(record->GetAreaSize(), size) << name;
    EXPECT_EQ(record->GetJellyAt(cell), jelly) << name;

    std::array<uint8_t, 848> payload{};
    ASSERT_EQ(BlockCode::Decoder::DecodeImage(file, payload), std::ssize(payload));
    // The copy starts as the photo itself, so after the paste any difference lies in how the code
    // is drawn.
    Image redrawn = Image::Decode(file).value();
    redrawn.Paste(SamplePhoto::DrawnAs(blockcode::kCubeLook, payload), 12, 12);
    EXPECT_TRUE(redrawn == Image::Decode(file)) << name;
  }
}

// As a chat app passes photos on: shrunk or enlarged, and compressed hard. The busy view of a wide photo is the
// hardest, as it lies right above the code.
TEST(PhotoCode, PhotosOfTheWorldReadWhenHalvedOrDoubled) {
  const PhotoLogo logo{Image::Load("art/photos/logo.png"), ScreenshotLogoPositionSpecifier::BottomRight, {4, 12}};
  for (const char* name : {"cube_treetops_wide.png", "cube_treetops_close.png"}) {
    const Bytes kept = Fixture(name);
    const Record record = ReadAreaFromPhoto(kept, MakeSaltImage()).value();
    Image view(kPhotoSize, 457);
    // The offset is negative, -183 for a photo of 640, which pushes the old code out below the
    // edge and keeps the view alone.
    view.Paste(Image::Decode(kept).value(), 0, view.Height() - kPhotoSize);
    const Image photo = CompositeScreenshot(view, logo, CreateBlockCodeImage(record, MakeSaltImage()));

    for (const float scale : {0.5f, 1.f, 2.f}) {
      const int side = RoundToInt(kPhotoSize * scale);
      const std::optional<Record> read = ReadAreaFromPhoto(photo.Resized(side, side).EncodeJpeg(50), MakeSaltImage());
      ASSERT_TRUE(read) << name << " at " << scale;
      // Comparing the written bytes covers the whole record, not just a few cells.
      EXPECT_EQ(Written(*read, Record::OUTPUT_SIZE), Written(record, Record::OUTPUT_SIZE)) << name << " at " << scale;
    }
  }
}

TEST(PhotoCode, ThePluginAgreesAboutTheSizes) {
  using namespace BlockCode::Encoder;
  EXPECT_EQ(CalculatedEncodedDataSize(856), GetTotalBlockDataSize());
  EXPECT_EQ(CalculateRequiredImageSize(GetTotalBlockDataSize(), {640, 0}), Vector2i(534, 168));
  // The code needs 534 pixels, so one pixel less gives no size at all instead of a smaller code.
  EXPECT_EQ(CalculateRequiredImageSize(GetTotalBlockDataSize(), {533, 0}), std::nullopt);
}

TEST(PhotoCode, SurvivesAChatAppInEitherLook) {
  // The seed grows with every photo, so no two of the ten rounds use the same one.
  unsigned seed = 0;
  for (const blockcode::Look* look : {&blockcode::kSweetsLook, &blockcode::kCubeLook}) {
    for (const float scale : {0.5f, 0.75f, 1.f, 1.33f, 2.f}) {
      const SamplePhoto photo(++seed, *look);
      EXPECT_TRUE(photo.IsReadFrom(photo.Scaled(scale).EncodeJpeg(50))) << look->sweets << " at " << scale;
    }
  }
}

// The sweets carry more parity than the first look, which mended three specks at most.
TEST(PhotoCode, MendsAFewSpecksButNotAScribble) {
  SamplePhoto photo(1);
  for (const int x : {66, 186, 306, 426, 516}) photo.picture.Paste(Image(6, 6, {128, 128, 128, 255}), x, 60);
  Image shifted(kPhotoSize, kPhotoSize);
  // Three pixels right and three down, so the decoder has to find the code and cannot rely on its
  // usual place.
  shifted.Paste(photo.picture, 3, -3);
  EXPECT_TRUE(photo.IsReadFrom(shifted.EncodePng()));

  photo.picture.Paste(Image(60, 60), 100, 60);
  std::array<uint8_t, 848> read{};
  // Beyond repair means a count of 0, never a part of the payload.
  EXPECT_EQ(BlockCode::Decoder::DecodeImage(photo.picture.EncodePng(), read), 0);
}

TEST(PhotoCode, AnyOtherFileGivesNothing) {
  const Image photo = SamplePhoto(1).picture;
  const auto half = [](Bytes file) { return Bytes(file.begin(), file.begin() + std::ssize(file) / 2); };
  const Bytes files[] = {{},
                         Image(1, 1).EncodePng(),
                         Image(640, 640).EncodePng(),
                         Image(5000, 200).EncodePng(),
                         TextureBlitter::PointResize(MakeSaltImage(), 640, 640).EncodePng(),
                         half(photo.EncodePng()),
                         half(photo.EncodeJpeg(90))};
  std::array<uint8_t, 848> read{};
  for (const Bytes& file : files) EXPECT_EQ(BlockCode::Decoder::DecodeImage(file, read), 0) << &file - files;
}

TEST(PhotoComposition, SetsTheCodeInATrayAndBlendsTheLogoOverBothButUnderTheCode) {
  constexpr Color32 kView{1, 2, 3, 255};
  constexpr Color32 kCode{0, 255, 0, 255};
  constexpr Color32 kPaper{0xFF, 0xF6, 0xE3, 255};
  constexpr Color32 kTray{0xF0, 0xDD, 0xB8, 255};
  // The offset loses its fraction towards zero: -5 puts the left edge at 640 - 100 + 5 = 545, with
  // five columns cut off at the right, and 10 makes it cover rows 10 to 59.
  const PhotoLogo logo{Image(100, 50, {0, 0, 0, 128}), ScreenshotLogoPositionSpecifier::BottomRight, {-5.9f, 10.9f}};
  const Image photo = CompositeScreenshot(Image(640, 457, kView), logo, Image(534, 168, kCode));

  // Row 0 is at the bottom. The view fills the top 457 rows, so its lowest is 640 - 457 = 183.
  EXPECT_EQ(photo.At(0, 183), kView);
  EXPECT_EQ(photo.At(0, 182), kPaper);
  EXPECT_EQ(photo.At(0, 0), kPaper);
  EXPECT_EQ(photo.At(8, 100), kTray);
  EXPECT_EQ(photo.At(545, 12), kCode);
  // Black at alpha 128 leaves 127/255 of the tray, rounded down: 240 becomes 119, 221 becomes 110
  // and 184 becomes 91. Two rows higher the code is pure green, as it is drawn after the logo.
  EXPECT_EQ(photo.At(545, 10), (Color32{119, 110, 91, 255}));
  EXPECT_EQ(photo.At(639, 59), (Color32{126, 122, 113, 255}));
}

TEST(ImageHeader, GivesTheSizeOrZeroAndNeverReadsPastTheEnd) {
  for (const Bytes& file : {Image(300, 20).EncodePng(), Image(300, 20).EncodeJpeg(50)}) {
    EXPECT_EQ(ImageHeader::GetDimensions(file), Vector2i(300, 20));
    // A cut file may still hold its whole header, so the right size is as good an answer as zero,
    // but a wrong size is not.
    for (size_t size = 0; size < file.size(); ++size) {
      EXPECT_THAT(ImageHeader::GetDimensions(std::span(file).first(size)),
                  testing::AnyOf(Vector2i::zero, Vector2i(300, 20)));
    }
  }
  // A JPEG frame header of length 7 has room for its length, the precision, height 9 and width 9,
  // and then ends. The answer is zero although both sizes are there.
  EXPECT_EQ(ImageHeader::GetDimensions(Bytes{0xFF, 0xD8, 0xFF, 0xC2, 0, 7, 8, 0, 9, 0, 9}), Vector2i::zero);
}

}  // namespace
}  // namespace kelmo
