#include "support/outside_pictures.h"

#include <gmock/gmock.h>

#include <thread>

#include "engine/pictures/picture_work.h"
#include "engine/scene/scenes.h"
#include "framework/persistence/data_manager.h"
#include "framework/persistence/file_paths.h"
#include "growth/tools/facade.h"
#include "platform/desktop/album.h"
#include "platform/desktop/page_screen.h"
#include "sharing/camera_roll/native_image_picker.h"
#include "support/game_process.h"
#include "support/main_thread_time.h"
#include "support/odd_pictures.h"
#include "support/play.h"
#include "support/web_server.h"

namespace kelmo {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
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

  // The server answers in real time, and the game's frames take hardly any.
  void Await(const std::function<bool()>& condition) {
    for (int frame = 0; !condition(); ++frame) {
      ASSERT_LT(frame, 20'000) << "it never happened";
      Do("frames 1");
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Starts the game on its start screen, with the grid of worlds behind it.
  void StartOnTheGrid() {
    Launch();
    int started = 0;
    Await([&] { return (started += Scenes::ActiveName() == "WorldSelect") > kStartFrames; });
  }
};

// A photo whose download broke off after 3 KB: every road names it, and none takes it for a grey photo.
TEST_F(OutsidePictures, AJpegCutShortIsNamedOnEveryRoadAndShownOnNone) {
  const Bytes whole = OddPictures::PhotoOfSize(2048, 1536);
  const std::string cut(AsText(std::span(whole).first(3 << 10)));
  WebServer server;
  server.Serve("/cut.jpg", {cut});
  server.Serve("/page", {"<img src='cut.jpg'>"});
  const std::string link = "vimokelmo://;downloadphoto;" + Base64(server.Address("/cut.jpg"));
  server.Serve("/home", {fmt::format("<a href='{}' style='display:block;height:900px'>Take this</a>", link)});
  options.config = Data() / "config.json";
  ASSERT_TRUE(ReplaceFile(options.config, AsBytes(fmt::format(R"({{"home_page":"{}"}})", server.Address("/home")))));
  std::vector<std::string> log;
  const auto heard = [&] { std::ranges::copy(State().log, std::back_inserter(log)); };

  OpenScene("Webviewer");
  Await([this] { return Do("tap px:640,300"), !State().cover; });
  Await([] { return Scenes::ActiveName() == "WorldSelect"; });
  heard();
  EXPECT_THAT(Album::Photos(), IsEmpty());

  const int64_t world = DataManager::NewWorldFromPremade("first_steps");
  const fs::path picture = FilePaths::WorldScreenshotPath(world);
  ASSERT_TRUE(ReplaceFile(picture, AsBytes(cut)));
  ASSERT_TRUE(ReplaceFile(Folders::Current().album / "cut.jpg", AsBytes(cut)));
  StartOnTheGrid();
  Picker picker;
  NativeImagePicker::SelectImage(picker);
  Do("frames 5");
  EXPECT_EQ(Driver::Find("Picture").size(), 1U) << "the torn photo's drawing";
  Do("key escape; frames 2");
  VimoGrowTool::Facade::OpenWebView(server.Address("/page"));
  Await([] { return !Scenes::All().GetInChildren<PageScreen>()->IsLoading(); });
  heard();

  EXPECT_THAT(log, IsSupersetOf({
                       "The photo from a link " + server.Address("/cut.jpg") + " cannot be read, and is not placed",
                       fmt::format("The world's picture {} cannot be read, and its cell shows none", LogName(picture)),
                       std::string("The album's cut.jpg cannot be read, and shows as a torn photo"),
                       "A page's picture " + server.Address("/cut.jpg") + " cannot be read, and is left out",
                   }));
}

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
  // Every photo that can be placed has its card.
  ASSERT_TRUE(ReplaceFile(album / "edited.jpg", EditedPhoto()));
  State();

  for (int opening = 0; opening < 2; ++opening) {
    NativeImagePicker::SelectImage(picker);
    EXPECT_LT(LongestOfFrames(10), 0.05);
    EXPECT_EQ(Driver::Find("Picture").size(), Driver::Find("PickerPhoto").size()) << "every card is developed";
    Do("key escape; frames 2");
  }
  EXPECT_THAT(State().log, testing::ElementsAre("The album's boast.jpg cannot be read, and shows as a torn photo"));
}

// What a photo's reader says beside the game, a parent finds in the log as the game goes on.
TEST_F(OutsidePictures, WhatIsLoggedBesideTheGameIsInTheLogOfTheNextFrame) {
  OpenEmptyStage();
  PictureWork::Job<int> reading = PictureWork::Start([] {
    Log::Warning("Unsupported salt version");
    Log::Warning("and the next");
    return 0;
  });
  PictureWork::WaitUntilIdle();
  EXPECT_THAT(State().log, IsEmpty());
  Do("frames 1");
  EXPECT_THAT(State().log, testing::ElementsAre("Unsupported salt version", "and the next"));
}

// The photo's code is read beside the game with codecs that live as long as the program: the game may end at any
// moment of the reading and leaves as cleanly as ever.
TEST(OutsidePicturesToTheEnd, TheGameEndsCleanlyWhileAPhotosCodeIsRead) {
  using namespace std::chrono_literals;
  for (int frames = 0; frames <= 5; ++frames) {
    SCOPED_TRACE(fmt::format("{} frames in", frames));
    const TemporaryFolder data;
    const Bytes photo = Assets::Read("photos/tutorial.png");
    ASSERT_TRUE(ReplaceFile(Folders::Under(data.Path()).album / "photo.png", photo));
    GameProcess game(data.Path(), 1);
    game.Begin("until Game");
    ASSERT_TRUE(game.Answer(90s).value_or("").starts_with(R"({"ok":true)"));
    for (const std::string_view command :
         {"wait 1", "tap @PhotoButton", "wait 1.5", "tap @AlbumButton", "frames 5", "tap @PickerPhoto"})
      game.Do(command);
    if (frames > 0) game.Do(fmt::format("frames {}", frames));
    EXPECT_TRUE(game.Close(90s));
  }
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
