#include "support/outside_pictures.h"

#include <gmock/gmock.h>

#include "engine/scene/scenes.h"
#include "framework/persistence/data_manager.h"
#include "framework/persistence/file_paths.h"
#include "sharing/camera_roll/native_image_picker.h"
#include "support/main_thread_time.h"
#include "support/odd_pictures.h"
#include "support/play.h"

namespace kelmo {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

struct Picker final : NativeImagePicker::ImagePickingHandler {
  std::span<uint8_t> GetBufferForImage(size_t requiredSize) override { return buffer = Bytes(requiredSize); }
  void OnImageLoaded(int /*width*/, int /*height*/) override {}
  void OnImageLoadCancelled() override {}

  Bytes buffer;
};

// Long enough for the grid behind the start screen to show its worlds.
constexpr int kStartFrames = 120;

class OutsidePictures : public Play {
 protected:
  // The longest frame, in the main thread's processor time, over that many.
  double LongestOfFrames(int count) {
    int frames = 0;
    return LongestOf([this] { Do("frames 1"); }, [&] { return frames++ == count; });
  }
};

TEST_F(OutsidePictures, TheAlbumsCardsHoldUpNoFrameHoweverLargeOrHostileItsPhotos) {
  OpenEmptyStage();
  Picker picker;
  // The picker's own art is loaded at its first opening, whatever the album holds.
  NativeImagePicker::SelectImage(picker);
  Do("frames 2; key escape; frames 2");

  const fs::path& album = Folders::Current().album;
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(ReplaceFile(album / fmt::format("large {}.jpg", i), LargePhoto()));
  ASSERT_TRUE(ReplaceFile(album / "inflating.png", InflatingPng()));
  ASSERT_TRUE(ReplaceFile(album / "boast.jpg", OddPictures::JpegClaiming(8000, 6000, true)));
  State();

  for (int opening = 0; opening < 2; ++opening) {
    NativeImagePicker::SelectImage(picker);
    EXPECT_LT(LongestOfFrames(10), 0.05);
    EXPECT_EQ(Driver::Find("Picture").size(), Driver::Find("PickerPhoto").size()) << "every card is developed";
    Do("key escape; frames 2");
  }
  EXPECT_THAT(State().log, testing::ElementsAre("The album's boast.jpg cannot be read, and shows as a torn photo"));
}

TEST_F(OutsidePictures, AWorldsPictureHoldsUpNoFrameAtTheStartAndOneThatCannotBeShownIsNamed) {
  const std::pair<const Bytes&, bool> pictures[] = {{InflatingPng(), true}, {TooWideForTheGpu(), false}};
  for (const auto& [picture, shown] : pictures) {
    OpenEmptyStage();
    const int64_t id = DataManager::NewWorldFromPremade("first_steps");
    const fs::path file = FilePaths::WorldScreenshotPath(id);
    ASSERT_TRUE(ReplaceFile(file, picture));
    Launch();
    int frames = 0;
    int started = 0;
    const double longest = LongestOfButScenesBuilt(
        [this] { Do("frames 1"); },
        [&] { return (started += Scenes::ActiveName() == "WorldSelect") > kStartFrames || frames++ == 3000; });
    ASSERT_GT(started, kStartFrames) << "the start screen never came";
    EXPECT_LT(longest, 0.1) << shown;
    const std::vector<std::string> log = State().log;
    const auto naming = HasSubstr(fmt::format("The world's picture {} cannot be read", LogName(file)));
    if (shown) {
      EXPECT_THAT(log, Not(Contains(naming)));
    } else {
      EXPECT_THAT(log, Contains(naming));
    }
  }
}

}  // namespace
}  // namespace kelmo
