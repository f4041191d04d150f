/*
 * Exercises saving a photo, loading one back and picking one from the album, through simulated
 * frames. A test starts a request, feeds it scripted taps or posted messages, runs frames so that
 * these are handled, and then compares the answers its callbacks have gathered. Pictures are
 * mostly told apart by their width, which stands for the file they came from. Saving and picking
 * share the album folder, so a picker test fills it before the picker opens.
 */
#include <gmock/gmock.h>

#include "engine/scene/scenes.h"
#include "sharing/camera_roll/native_image_picker.h"
#include "support/odd_pictures.h"
#include "support/photo_samples.h"
#include "support/play.h"

namespace kelmo {
namespace {

namespace fs = std::filesystem;
using namespace VimoCamera;
using testing::ElementsAre;

class CameraRollTest : public Play {
 protected:
  void SetUp() override { OpenEmptyStage(); }

  void Save(int width = 4) {
    Controller::Instance().TrySaveToCameraRoll("", Image(width, 2).EncodePng(),
                                               [this](SaveState state) { saves.push_back(state); });
  }
  // The photo is written beside the game, and answered in the next frame's messages.
  void UntilSaved() { Do("frames 2"); }

  // The message is posted rather than called, so nothing hears it until the frame that follows has
  // run.
  void Answer(const char* method, const std::string& text) {
    Scenes::PostMessage(CameraRoll::kListener, method, text);
    Do("frames 1");
  }

  std::vector<SaveState> saves;
};

// What a card or the pick shows of the file, as the worker develops it.
Image Developed(const fs::path& file, int longestSide) {
  // Developing runs as a job on a worker. Waiting until the work is idle makes sure that the print
  // is finished when it is taken, so the helper can return a picture at once.
  PictureWork::Job print = Album::Develop(file, longestSide);
  PictureWork::WaitUntilIdle();
  Album::Print developed = print.Take();
  Album::NameIfTorn(developed.torn, file);
  return developed.picture;
}

// Plays the game's side of a pick and writes down what it is told, in order. The span it hands out
// points into its own buffer, so the client has to outlive the pick, and a second request replaces
// the bytes of the first. A shortBy above zero makes the buffer too small by that many bytes; it
// must not exceed the size asked for, since the subtraction is unsigned.
struct Client final : NativeImagePicker::ImagePickingHandler {
  std::span<uint8_t> GetBufferForImage(size_t requiredSize) override { return buffer = Bytes(requiredSize - shortBy); }
  void OnImageLoaded(int width, int height) override { heard.push_back(fmt::format("{}x{}", width, height)); }
  void OnImageLoadCancelled() override { heard.emplace_back("cancelled"); }

  size_t shortBy = 0;
  Bytes buffer;
  std::vector<std::string> heard;
};

TEST_F(CameraRollTest, SavesOneAtATimeAndNeverOverAnotherPhoto) {
  Save(1);
  // No frame has run since the first save, so that one is still under way and this one is turned
  // down with Busy. The refusal is therefore the first answer in the list, ahead of the first
  // photo's Success.
  Save(2);
  UntilSaved();
  Save(3);
  UntilSaved();
  EXPECT_THAT(saves, ElementsAre(SaveState::Busy, SaveState::Success, SaveState::Success));

  std::vector<int> widths;
  for (const fs::path& photo : Album::Photos()) widths.push_back(Developed(photo, 100).Width());
  // Width 2 is missing because its save was refused. Widths 3 and 1 both being there shows that
  // the later photo got a file of its own, and the newer one is listed first.
  EXPECT_THAT(widths, ElementsAre(3, 1));
}

TEST_F(CameraRollTest, APictureThatCannotBeReadIsATornPhotoNamedOnceInTheLog) {
  using namespace OddPictures;
  // A file that does not exist yields the torn picture, which serves as the pattern for the
  // damaged files below.
  const Image torn = Developed(Data() / "missing.png", 100);
  const std::pair<const char*, Bytes> files[] = {{"holiday.jpg", DrawingBehindAJpegStart()},
                                                 {"boast.JPG", JpegClaiming(60'000, 60'000)},
                                                 {"half.png", Bytes{0x89, 'P', 'N', 'G'}}};
  for (const auto& [name, file] : files) ASSERT_TRUE(ReplaceFile(Folders::Current().album / name, file));
  // Reading the state drops what was logged so far, so that the log checked at the end holds just
  // the three files' lines.
  State();

  const int64_t before = PeakMegabytes();
  // The second round must give the same torn picture but add no second line to the log.
  for (int twice = 0; twice < 2; ++twice) {
    for (const auto& [name, file] : files) EXPECT_EQ(Developed(Folders::Current().album / name, 100), torn) << name;
  }
  // A picture of 60,000 by 60,000 is 3.6 billion pixels, or 14.4 GB at four bytes each. Staying
  // under 50 MB shows that the claimed size is turned down before room is made for it.
  EXPECT_LT(PeakMegabytes() - before, 50);
  EXPECT_THAT(State().log, ElementsAre("The album's holiday.jpg cannot be read, and shows as a torn photo",
                                       "The album's boast.JPG cannot be read, and shows as a torn photo",
                                       "The album's half.png cannot be read, and shows as a torn photo"));
}

TEST_F(CameraRollTest, APhotoThatAPrintToolKeptInInksKeepsItsColoursAndItsCode) {
  using enum OddPictures::Inks;
  const SamplePhoto photo(4);
  const Color32 sky = photo.picture.At(10, photo.picture.Height() - 10);
  for (const auto inks : {Plain, Inverted, Ycck}) {
    const std::filesystem::path file = Folders::Current().album / "printed.jpg";
    ASSERT_TRUE(ReplaceFile(file, OddPictures::InkedJpeg(photo.picture, inks)));
    const Image picked = Developed(file, 1280);
    // The point is measured from the picture's edges again, so it still falls in the sky. JPEG
    // loses a little, hence the tolerance of 4 per channel.
    const Color32 seen = picked.At(10, picked.Height() - 10);
    for (const auto channel : {&Color32::r, &Color32::g, &Color32::b})
      EXPECT_NEAR(seen.*channel, sky.*channel, 4) << static_cast<int>(inks);
    EXPECT_TRUE(photo.IsReadFrom(picked.EncodePng())) << static_cast<int>(inks);
  }
}

TEST_F(CameraRollTest, APhotoThatCannotBeWrittenIsReportedAsFailed) {
  // With a plain file where the folder should be, no path below it can be opened, which makes the
  // write fail in the same way on each run.
  ASSERT_TRUE(ReplaceFile(Folders::Current().album, AsBytes("a file in the folder's place")));
  Save();
  UntilSaved();
  EXPECT_THAT(saves, ElementsAre(SaveState::Failed));
  EXPECT_THAT(State().log, ElementsAre(fmt::format("The photo could not be written to {}: Not a directory",
                                                   Folders::Current().album.string())));
}

TEST_F(CameraRollTest, EveryAnswerEndsTheLoadThatIsRunning) {
  // These are just the first four bytes of a PNG, so the file exists and can be read but does not
  // decode.
  const fs::path broken = Data() / "broken.png";
  ASSERT_TRUE(ReplaceFile(broken, AsBytes("\x89PNG")));
  // Cancelled is the one answer here that counts as a cancellation. An empty path, a broken
  // picture, a status in the wrong case or of the wrong type, and text that is no object must all
  // end the load as Failed, or the caller would wait forever.
  const std::pair<std::string, LoadState> cases[] = {
      {R"({"status": "Cancelled"})", LoadState::Cancelled},
      {R"({"status": "Success", "payload": ""})", LoadState::Failed},
      {fmt::format(R"({{"status": "Success", "payload": "{}"}})", broken.string()), LoadState::Failed},
      {R"({"status": "success"})", LoadState::Failed},
      {R"({"status": 3})", LoadState::Failed},
      {"[]", LoadState::Failed},
      {"not JSON", LoadState::Failed}};
  for (const auto& [answer, expected] : cases) {
    std::vector<LoadState> heard;
    // The callback holds a reference to this round's list, so the load has to be over before the
    // round ends. No picture comes with a load that did not succeed.
    Controller::Instance().TryLoadFromCameraRoll([&](LoadState state, const Image* picture) {
      heard.push_back(state);
      EXPECT_FALSE(picture);
    });
    Answer(CameraRoll::kDidLoad, answer);
    Do("key escape; frames 2");  // The picker's own answer finds nothing running.
    EXPECT_THAT(heard, ElementsAre(expected)) << answer;
  }
}

TEST_F(CameraRollTest, TheFirstAnswerEndsTheLoadAndALaterOneIsDropped) {
  for (const int width : {3, 5})
    ASSERT_TRUE(ReplaceFile(Data() / fmt::format("{}.png", width), Image(width, 1).EncodePng()));
  const auto loaded = [&](int width) {
    // Doubled braces come out of the format as single ones, and the lone pair takes the path.
    return fmt::format(R"({{"status": "Success", "payload": "{}"}})", (Data() / fmt::format("{}.png", width)).string());
  };
  // Each pair is an answer and what should be heard of it. The empty text marks an answer that
  // must leave no trace.
  const std::pair<std::string, std::string> cases[][2] = {
      {{loaded(3), "Success 3"}, {loaded(5), ""}},
      {{loaded(3), "Success 3"}, {R"({"status": "Cancelled"})", ""}},
      {{R"({"status": "Cancelled"})", "Cancelled"}, {loaded(5), ""}}};
  for (const auto& answers : cases) {
    std::vector<std::string> heard;
    Controller::Instance().TryLoadFromCameraRoll([&](LoadState state, const Image* picture) {
      heard.push_back(state == LoadState::Success ? fmt::format("Success {}", picture->Width()) : "Cancelled");
    });
    // Both answers are posted before a frame runs, so the second is already waiting when the first
    // is handled. Running a frame between them would not test that.
    for (const auto& [answer, expected] : answers)
      Scenes::PostMessage(CameraRoll::kListener, CameraRoll::kDidLoad, answer);
    Do("frames 4; key escape; frames 2");
    EXPECT_THAT(heard, ElementsAre(answers[0].second)) << answers[0].first << " then " << answers[1].first;
  }
}

TEST_F(CameraRollTest, ThePickerScrollsThroughManyPhotosNewestFirst) {
  for (int i = 1; i <= 40; ++i) {
    const fs::path file = Folders::Current().album / fmt::format("{}.{}", i, i % 2 ? "png" : "JPG");
    ASSERT_TRUE(ReplaceFile(file, i % 2 ? Image(i, 1).EncodePng() : Image(i, 1).EncodeJpeg(50)));
    // Photo number i is dated i hours back, so 1 is the newest and 40 the oldest, and the width of
    // each tells its number.
    fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(i));
  }
  // Written last, this is the newest file in the folder. If it were listed, the first tap below
  // would not bring the 1x1 photo.
  ASSERT_TRUE(ReplaceFile(Folders::Current().album / "notes.txt", AsBytes("not a picture")));

  Client client;
  NativeImagePicker::SelectImage(client);
  Do("frames 2; tap @PickerPhoto; frames 6");
  NativeImagePicker::SelectImage(client);
  // Eight drags of 680 pixels cover 5440 in all, meant to bring the last row into view. The wait
  // afterwards lets the scrolling settle before a tap at a fixed point.
  for (int i = 0; i < 8; ++i) Do("frames 2; drag px:640,700 px:640,20 10");
  Do("wait 1");
  Game().Tap(Driver::Point("px:280,500"));  // The oldest, alone in the last row.
  Do("frames 6");
  EXPECT_THAT(client.heard, ElementsAre("1x1", "40x1"));
  EXPECT_EQ(Image::Decode(client.buffer).value().Width(), 40);
}

TEST_F(CameraRollTest, APickIsNeverCopiedIntoTooSmallABuffer) {
  Save();
  UntilSaved();
  Client client;
  // One byte is the smallest possible shortage, so a size check that is off by one would show.
  client.shortBy = 1;
  NativeImagePicker::SelectImage(client);
  Do("frames 2; tap @PickerPhoto; frames 6");

  client.shortBy = 0;
  Do(R"(message PhotoPicker PickedPhoto { "size": 5, "width": 1, "height": 1 }; message PhotoPicker PickedPhoto nonsense; frames 1)");
  EXPECT_THAT(client.heard, ElementsAre("cancelled", "cancelled"));
}

TEST_F(CameraRollTest, ALateAnswerIsDroppedWhenItsClientOrItsSceneIsGone) {
  Save();
  UntilSaved();
  // The client is a temporary and is destroyed at the end of this statement, before the tap, so
  // the answer has nobody left to go to.
  NativeImagePicker::SelectImage(*std::make_unique<Client>());
  Do("frames 2; tap @PickerPhoto; frames 6");

  Client client;
  NativeImagePicker::SelectImage(client);
  // Here the client lives on but the scene it asked from is replaced, and it must hear nothing
  // either. The pick after that shows that a dropped answer does not block the next one.
  Scenes::Load("TouchTest");
  Do("frames 3; tap @PickerPhoto; frames 10");
  EXPECT_THAT(client.heard, testing::IsEmpty());

  NativeImagePicker::SelectImage(client);
  Do("frames 2; tap @PickerPhoto; frames 6");
  EXPECT_THAT(client.heard, ElementsAre("4x2"));
}

}  // namespace
}  // namespace kelmo
