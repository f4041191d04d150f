/*
 * Drives the grid of saved worlds by taps and drags, and compares the cells on show with the
 * worlds on disk. The first page holds five worlds beside the cell for a new one, and later pages
 * hold six, newest first. Worlds are made or damaged on disk before the grid is opened, while the
 * thumbnail tests change files under an open grid. Turning a page and deleting take time, so the
 * helpers wait before anything is read.
 */
#include "sharing/menus/world_grid.h"

#include <gmock/gmock.h>

#include <fstream>

#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/texture.h"
#include "engine/scene/scenes.h"
#include "support/menu_play.h"

namespace kelmo {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

class Grid : public MenuPlay {
 protected:
  void OpenWith(int worlds) {
    MakeWorlds(worlds);
    OpenGrid();
  }

  static WorldGrid& TheGrid() { return *Controller().WorldGrid; }
  void NextPage() { Do("tap @NextPageButton; wait 0.4"); }
  // The first tap on the cell marks it and the second deletes its world. Deleting also ends the
  // mode, so it is entered afresh here each time. Cells are counted from 1 among those on show.
  void Delete(int cell) {
    Do(fmt::format("tap @DeleteButton; tap @WorldCell/{0}; tap @WorldCell/{0}; wait 0.4", cell));
  }

  // In reading order, which is the order of their depths.
  static std::vector<WorldGridCell*> ShownCells() {
    std::vector<WorldGridCell*> cells;
    // Cells that are out of use are inactive but still in the scene, so they are passed over.
    Scenes::All().ForEachInChildren<WorldGridCell>([&](WorldGridCell& cell) {
      if (cell.Object().IsActive()) cells.push_back(&cell);
    });
    std::ranges::sort(cells, std::greater(), [](const WorldGridCell* cell) { return cell->Object().Position().z; });
    return cells;
  }

  static std::vector<int64_t> ShownWorlds() {
    std::vector<int64_t> ids;
    for (const WorldGridCell* cell : ShownCells()) ids.push_back(cell->Data.Id);
    return ids;
  }
};

TEST_F(Grid, HasTheCellsDotsAndButtonsThatItsWorldsNeed) {
  struct Case {
    int worlds;
    size_t cells, dots;
  };
  // Six worlds are one too many for the first page, hence two dots. 101 worlds make 1 + 96 / 6 =
  // 17 pages. 200 worlds make 34 pages, but the dots stop at 18.
  for (const auto [worlds, cells, dots] :
       {Case{0, 0, 0}, {1, 1, 0}, {5, 5, 0}, {6, 5, 2}, {101, 5, 17}, {200, 5, 18}}) {
    SCOPED_TRACE(worlds);
    OpenWith(worlds);
    EXPECT_EQ(Count("NewWorldCell"), 1U);
    EXPECT_EQ(Count("WorldCell"), cells);
    EXPECT_EQ(Count("PageDot"), dots);
    EXPECT_EQ(Count("NextPageButton"), dots > 0 ? 1U : 0U);
    EXPECT_EQ(Count("PreviousPageButton"), 0U);
  }
}

TEST_F(Grid, PagesThroughTwoHundredWorldsAndEntersTheOneTapped) {
  options.size = {320, 180};
  OpenWith(200);
  std::vector<int64_t> seen = ShownWorlds();
  while (Count("NextPageButton") > 0) {
    NextPage();
    std::ranges::copy(ShownWorlds(), std::back_inserter(seen));
  }
  ASSERT_EQ(seen.size(), 200U);
  // This looks for a neighbour that is not smaller than the one before it. Finding none means the
  // ids fall strictly, so with 200 of them no world was skipped or shown twice.
  EXPECT_EQ(std::ranges::adjacent_find(seen, std::less_equal()), seen.end());
  EXPECT_EQ(Driver::Find("ActiveDot"), Driver::Find("MoreDot"));
  // Eighteen cells are three pages of six, so the number of objects does not grow with the number
  // of worlds.
  EXPECT_LE(TheGrid().CellsTransform->ChildCount(), 18U);

  // The last page holds worlds 3 to 1 and the one before it 9 to 4, so the second cell there is
  // world 8.
  Do("tap @PreviousPageButton; wait 0.4; tap @WorldCell/2; until Game");
  EXPECT_EQ(State().world, 8);
}

TEST_F(Grid, ALongDragOrAFlickTurnsThePageAndOpensNothing) {
  struct Case {
    const char* what;
    const char* script;
    int page;
  };
  OpenWith(8);
  // The cases share one grid, and each starts on the page the last one left, so their order
  // matters. Dragging slowly, 300 pixels is too little and 450 is enough, while a quick 120 turns
  // the page too. A drag cut off by a pause does not count.
  for (const auto& [what, script, page] : {
           Case{"short and slow", "drag px:800,200 px:500,200 120", 0},
           {"past the first page", "drag px:300,200 px:1000,200", 0},
           {"long and slow", "drag px:900,200 px:450,200 120", 1},
           {"past the last page", "drag px:900,200 px:300,200", 1},
           {"a short flick", "down 0 px:400,200; frames 2; move 0 px:520,200 5; up 0", 0},
           {"broken off", "down 0 px:900,200; frames 2; move 0 px:300,200 9; pause; up 0; resume", 0},
       }) {
    SCOPED_TRACE(what);
    // This has to be worked out before the script runs, as the page may be another one afterwards.
    const bool turns = page != TheGrid().Page();
    Do(script);
    Do("wait 0.5");
    EXPECT_EQ(TheGrid().Page(), page);
    EXPECT_EQ(State().sounds, std::vector<std::string>(turns ? 1 : 0, "NextPage"));
    EXPECT_NEAR(Driver::Point(page == 0 ? "@WorldCell" : "@WorldCell/2").x, 640, 1);
  }
}

TEST_F(Grid, DeletesOnlyTheWorldThatWasTappedTwice) {
  OpenWith(13);
  // Cell 1 is marked, then cell 2 instead. Leaving and entering the mode clears that mark, so the
  // last tap is a first one again and nothing is deleted.
  Do("tap @DeleteButton; tap @WorldCell/1; tap @WorldCell/2; tap @DeleteButton; tap @DeleteButton; tap @WorldCell/1");
  EXPECT_EQ(SavedWorlds(), 13U) << "leaving the mode forgets the first tap";

  // The mode is still on from the script above, so the delete button is not tapped again. The
  // third cell is world 11.
  Do("tap @WorldCell/3; tap @WorldCell/3; wait 0.4");
  EXPECT_EQ(SavedWorlds(), 12U);
  EXPECT_FALSE(exists(FilePaths::WorldBasePath(11)));
  EXPECT_EQ(Count("TrashCan"), 0U);
  EXPECT_THAT(ShownWorlds(), ElementsAre(13, 12, 10, 9, 8));
  NextPage();
  EXPECT_THAT(ShownWorlds(), ElementsAre(7, 6, 5, 4, 3, 2));
  NextPage();
  EXPECT_THAT(ShownWorlds(), ElementsAre(1));

  // The third page holds just world 1. Without it 11 worlds remain, five and six, which fill two
  // pages.
  Delete(1);
  EXPECT_THAT(ShownWorlds(), ElementsAre(7, 6, 5, 4, 3, 2)) << "an emptied page turns back";
  EXPECT_EQ(Count("PageDot"), 2U);
  for (int i = 0; i < 11; ++i) Delete(1);
  // The counts are unsigned, so a sum of zero means that each of them is zero.
  EXPECT_EQ(SavedWorlds() + Count("WorldCell") + Count("PageDot"), 0U);
  EXPECT_THAT(State().log, testing::IsEmpty());
}

TEST_F(Grid, TheMorePagesDotGoesWithTheEighteenthPage) {
  // 102 worlds need 1 + 17 pages, the last with a single world. Deleting one leaves 101, which fit
  // on 17.
  OpenWith(102);
  EXPECT_EQ(Count("MoreDot"), 1U);
  Delete(1);
  EXPECT_EQ(Count("MoreDot"), 0U);
  EXPECT_EQ(Count("PageDot"), 17U);
}

TEST_F(Grid, PutsUpWithDamagedWorldsAndStrayFiles) {
  MakeWorlds(3);
  const auto worlds = Data() / "worlds";
  std::ofstream(worlds / "2/world.data") << "not a world";
  std::ofstream(worlds / "2/screenshot.png") << "not a picture";
  std::ofstream(worlds / "7") << "a file";
  create_directories(worlds / "holiday");
  copy_file(FilePaths::DefaultScreenshotPath(), worlds / "3/screenshot.png");
  OpenGrid();

  // World 2 keeps its place although its files are damaged. The plain file named 7 and the folder
  // whose name is no number are left out.
  ASSERT_THAT(ShownWorlds(), ElementsAre(3, 2, 1));
  for (const WorldGridCell* cell : ShownCells()) EXPECT_EQ(cell->screenshotRenderer->IsEnabled(), cell->Data.Id == 3);
  Do("tap @WorldCell/2; until Game; wait 1");
  EXPECT_EQ(State().world, 2);
}

TEST_F(Grid, AThumbnailThatIsMissingIsLookedForAgainWhileTheGridRests) {
  MakeWorlds(1);
  OpenGrid();
  const WorldGridCell& cell = *ShownCells().at(0);
  EXPECT_FALSE(cell.screenshotRenderer->IsEnabled());
  copy_file(FilePaths::DefaultScreenshotPath(), FilePaths::WorldScreenshotPath(1));
  Do("frames 2");  // Once to find it, and once to show it.
  EXPECT_TRUE(cell.screenshotRenderer->IsEnabled());
}

TEST_F(Grid, AThumbnailIsReadAgainWhenItsFileIsRewrittenWhileTheGridIsShown) {
  MakeWorlds(1);
  const Bytes whole = *ReadFile(FilePaths::DefaultScreenshotPath());
  const Bytes half(whole.begin(), whole.begin() + std::ssize(whole) / 2);
  constexpr Color32 kRed{230, 40, 40, 255};
  const Bytes red = Image(256, 256, kRed).EncodePng();
  const fs::path file = Data() / "worlds/1/screenshot.png";
  ASSERT_TRUE(ReplaceFile(file, half));
  OpenGrid();
  const WorldGridCell& cell = *ShownCells().at(0);
  EXPECT_FALSE(cell.screenshotRenderer->IsEnabled()) << "half written";

  for (const auto& [bytes, what] : {std::pair<const Bytes&, const char*>{whole, "written whole"}, {red, "replaced"}}) {
    ASSERT_TRUE(ReplaceFile(file, bytes));
    Do("frames 2");  // Once to find that it changed, and once to show it.
    ASSERT_TRUE(cell.screenshotRenderer->IsEnabled()) << what;
    // The pairs hold references, so comparing addresses tells which file this round wrote. PNG
    // loses nothing, so the red can be compared exactly.
    EXPECT_EQ(cell.Data.Screenshot->ReadPixels().At(128, 128) == kRed, &bytes == &red) << what;
  }
}

}  // namespace
}  // namespace kelmo
