#include <gmock/gmock.h>

#include <fstream>
#include <set>

#include "characters/character/jcharacter_controller.h"
#include "engine/graphics/graphics.h"
#include "engine/io/files.h"
#include "interface/tutorial/tutorial_manager.h"
#include "support/menu_play.h"
#include "world/jellies.h"
#include "world/jelly/jelly_manager.h"

namespace kelmo {
namespace {

using testing::IsEmpty;

class FirstLaunch : public MenuPlay {
 protected:
  void EnterFirstWorld() {
    OpenStartScreen();
    Do("tap @PlayButton; until Game; frames 2");
  }

  static TutorialState Step() { return Jellies::TutorialManager().State(); }

  // Answers the seconds that it took.
  float WaitFor(TutorialState step) {
    int frames = 0;
    for (; Step() != step && frames < 130 * 60; ++frames) Game().Frame(Engine::Drawing::None);
    EXPECT_EQ(Step(), step);
    return static_cast<float>(frames) / 60;
  }

  static JellyType KindAt(float x, float y) {
    return Jellies::JellyManager().JellyAtPosition({x, y}).value_or(Jelly()).CompoundType[0];
  }
};

TEST_F(FirstLaunch, LeadsThroughTheTutorialToAWorldThatIsKept) {
  Launch();
  Do("until Intro; wait 1");
  EXPECT_EQ(State().cover, "movie");
  Do("until WorldSelect; wait 1.5; tap @PlayButton; until Loading; until Game; frames 2");
  const auto world = State().world;
  EXPECT_EQ(Count("HomeButton") + Count("PaintTool") + Count("ZoomButton"), 0U);

  Do("drag @GrassItem cell:-2,2");
  EXPECT_EQ(KindAt(-2, 2), JellyType::None) << "the player's touches count only after the show";
  WaitFor(TutorialState::Jelly);

  Do("frames 3; drag @GrassItem cell:-2,2");
  EXPECT_LT(WaitFor(TutorialState::CharacterStart), 3);
  Do("wait 3");
  const GameReport dropped = State();
  EXPECT_NEAR(dropped.characters[1].y, 0, 0.01);
  EXPECT_EQ(std::ranges::count(dropped.sounds, "mirlo/greeting"), 2);

  Do("drag cell:2,1 cell:3,1");
  EXPECT_LT(WaitFor(TutorialState::CharacterPostInteract), 3.1);
  Do("drag px:600,100 px:560,100");
  EXPECT_EQ(Step(), TutorialState::PreFinal);
  WaitFor(TutorialState::Final);

  Do("wait 1; drag @YellowItem cell:0,3; wait 1; tap @HomeButton; until WorldSelect; wait 1");
  EXPECT_EQ(Count("WorldCell"), 1U);
  Do("tap @WorldCell; until Game; wait 1");
  EXPECT_EQ(State().world, world);
  EXPECT_EQ(Step(), TutorialState::None);
  EXPECT_EQ(KindAt(-2, 2), JellyType::Grass);
  EXPECT_EQ(KindAt(0, 3), JellyType::Yellow);
  EXPECT_THAT(State().log, IsEmpty());
}

TEST_F(FirstLaunch, TheShowBuildsAndMixesOnEveryShapeOfScreen) {
  for (const glm::ivec2& size : {glm::ivec2(1024, 768), {1280, 720}, {1560, 720}}) {
    SCOPED_TRACE(size.x);
    Close();
    for (const char* folder : {"worlds", "application"}) std::filesystem::remove_all(Data() / folder);
    options.size = size;
    EnterFirstWorld();
    WaitFor(TutorialState::Jelly);
    EXPECT_THAT((std::array{KindAt(-1, 0), KindAt(0, 0), KindAt(1, 0), KindAt(1, 1)}),
                testing::ElementsAre(JellyType::Brick, JellyType::Red, JellyType::Red, JellyType::Yellow));
    EXPECT_THAT(State().log, IsEmpty());
  }
}

TEST_F(FirstLaunch, APlayerWhoOnlyWatchesGetsTheWholeInterface) {
  EnterFirstWorld();
  EXPECT_NEAR(WaitFor(TutorialState::Final), 54.5 + Jellies::TutorialManager().JellyDrags.back().TotalDuration(), 0.3);
  Do("wait 1");
  for (const char* button : {"HomeButton", "PaintTool", "ZoomButton", "PhotoButton", "CharacterBarToggle"})
    EXPECT_EQ(Count(button), 1U) << button;
}

TEST_F(FirstLaunch, ATutorialThatWasBrokenOffIsNotShownAgain) {
  EnterFirstWorld();
  Do("wait 3");
  OpenGrid();
  Do("tap @NewWorldCell; until Game; wait 1");
  EXPECT_EQ(Step(), TutorialState::None);
  EXPECT_EQ(SavedWorlds(), 2U);
  EXPECT_THAT(State().log, IsEmpty());
}

// Until the world is open, the loading colour covers the whole screen: nothing is drawn beneath it. The frame after,
// still all but covered, makes the sections in view ready, and the one after that draws them.
TEST_F(FirstLaunch, TheGamesFirstFrameDrawsOnlyTheLoadingColour) {
  OpenStartScreen();
  Do("tap @PlayButton; until Game");
  EXPECT_EQ(Graphics::DrawCallCount(), 1);
  Do("frames 1");
  EXPECT_EQ(Graphics::DrawCallCount(), 1);
  Do("frames 1");
  EXPECT_GT(Graphics::DrawCallCount(), 10);
}

// A world's ways of drawing are kept in the cache, so that its first opening after the game starts again has them
// built while the loading figure plays. The cache is anyone's to change: a line that names none is left out.
TEST_F(FirstLaunch, AWorldsWaysOfDrawingAreKeptForItsOpeningAfterTheGameStartsAgain) {
  OpenWorld(5);
  Do("drag @RedItem cell:2,1; wait 1");
  const std::vector<std::string> drawn = Graphics::WaysOfDrawing("Game", "world5");
  ASSERT_THAT(drawn, testing::Contains(testing::StartsWith("jelly ")));
  Close();
  ASSERT_TRUE(AppendToFile(Data() / "cache/preload/Game.world5_draws.txt", "no_such_shader - 0\njelly NORMAL\n"));
  OpenEmptyStage();
  EXPECT_EQ(Graphics::WaysOfDrawing("Game", "world5"), drawn);
}

// So that the very first opening, with nothing in the cache yet, decodes its pictures and has the graphics build its
// ways of drawing while the loading figure plays. When the game comes to use other pictures, copy the list that the
// cache now holds over the shipped one; for other ways of drawing, the lines that this prints.
TEST_F(FirstLaunch, TheGameShipsWhatItsFirstOpeningUses) {
  EnterFirstWorld();
  Do("wait 3");
  const auto lines = [](const std::filesystem::path& file) {
    std::set<std::string> read;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) read.insert(line);
    return read;
  };
  EXPECT_EQ(lines(Data() / "cache/preload/Game.txt"), lines(Assets::Root() / "tables/preload/Game.txt"));
  const std::vector<std::string> ways = Graphics::WaysOfDrawing("Game");
  EXPECT_EQ(std::set(ways.begin(), ways.end()), lines(Assets::Root() / "tables/preload/Game_draws.txt"))
      << fmt::format("{}", fmt::join(ways, "\n"));
}

}  // namespace
}  // namespace kelmo
