/*
 * Plays the game with scripted fingers and keys, and judges the QA panel by what its buttons do to
 * the world, the view and the inventory. The fill tests first centre the view on open sky and
 * unlock the panel, then count the cells that hold a jelly. A test that leaves anything in the log
 * fails in TearDown.
 */
#include <gmock/gmock.h>

#include "driver/qa_unlock.h"
#include "engine/graphics/screen.h"
#include "engine/scene/scenes.h"
#include "framework/qa/qa_fill_tools.h"
#include "interface/inventory/inventory_manager.h"
#include "support/world_play.h"

namespace kelmo {
namespace {

using testing::IsEmpty;

class QATools : public WorldPlay {
 protected:
  void TearDown() override { EXPECT_THAT(State().log, IsEmpty()); }

  static bool IsUnlocked() { return !Driver::Find("QAPanel").empty(); }

  void Unlock() {
    Do("key f4 f9; frames 1");
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(IsUnlocked());
  }

  // From (33, 12) to (47, 20): fifteen cells by nine of open sky.
  void LookAtTheSky() {
    // The cells span 33 to 48 and 12 to 21, so their middle is 40.5, 16.5.
    View().SetCurrentPosition({40.5f, 16.5f});
    Unlock();
  }

  // Looks at x 32 to 63 and y 0 to 31, more than the view shows, so a fill that spills over its
  // edges upsets the count too.
  static int JelliesInTheSky() {
    int count = 0;
    for (int cell = 0; cell < 32 * 32; ++cell)
      count += Grid().JellyAtPosition(Vector2(32 + cell % 32, cell / 32)) ? 1 : 0;
    return count;
  }
};

TEST_F(QATools, RestingFingersOrOneKeyNeverUnlockThem) {
  Do("key f4; key f9");
  EXPECT_FALSE(IsUnlocked()) << "one key after the other";
  for (int finger = 0; finger < 10; ++finger) {
    // The long waits come with four fingers down and with all ten; the others follow at once.
    Do(fmt::format("down {} px:{},200; wait {}", finger, 200 + 80 * finger, finger == 3 || finger == 9 ? 9 : 0));
    EXPECT_FALSE(IsUnlocked()) << finger + 1 << " fingers";
  }
  // Fingers 0 to 3 go to the four corners of 1280 by 720 while 4 to 9 stay down.
  for (int finger = 0; finger < 4; ++finger)
    Do(fmt::format("move {} px:{},{}", finger, finger % 2 * 1280, finger / 2 * 720));
  Do("wait 9");
  EXPECT_FALSE(IsUnlocked()) << "the corners, and six fingers more";
}

TEST_F(QATools, AFingerInEachCornerUnlocksThemWithoutPressingWhatIsThere) {
  View().SetCurrentPosition({40.5f, 16.5f});
  const std::string corners = "down 0 px:60,60; down 1 px:1220,60; down 2 px:60,660; down 3 px:1220,660; ";
  const std::string lift = "; up 0; up 1; up 2; up 3; wait 2";
  // Leaving a corner starts the hold afresh: 7 and 7 do not add up, but 7 and then 1.1 without a
  // break are enough.
  Do(corners + "wait 7; move 0 px:300,60; move 0 px:60,60; wait 7");
  EXPECT_FALSE(IsUnlocked());
  Do("wait 1.1" + lift);
  EXPECT_TRUE(IsUnlocked());
  EXPECT_EQ(State().scene, "Game");
  EXPECT_EQ(JelliesInTheSky(), 0);

  Do("tap @QAHide; frames 2");
  EXPECT_FALSE(IsUnlocked());
}

TEST_F(QATools, APanelIsDraggedOverAnotherAndKeepsFingersFromWhatIsBehindIt) {
  LookAtTheSky();
  const Vector2 logTab(Screen::Width() * 0.2f + 40, 16);
  const Vector2 logRow(Screen::Width() * 0.5f, 150);
  Do(fmt::format("tap px:{},{}; tap px:{},{}; drag px:{},{} px:{},{}", logTab.x, logTab.y, logRow.x, logRow.y, logRow.x,
                 logRow.y, logRow.x, logRow.y + 100));
  EXPECT_EQ(JelliesInTheSky(), 0) << "the log's tab and its open rows";
  EXPECT_EQ(View().GetCurrentPosition(), Vector2(40.5f, 16.5f));

  // Taken before the drag, which may cover or move what it is measured against.
  const Vector2 second = Driver::Point("@QATitle/2");
  Do("drag @QATitle/1 @QATitle/2");
  EXPECT_LT(glm::distance(Driver::Point("@QATitle/1"), second), 1);

  const size_t owned = Jellies::InventoryManager().JObjectTypes.size();
  // The first panel now covers this button, so the tap lands on the random fill: nothing new is
  // owned, and 135 cells are filled.
  Do("tap @QAAllItems; wait 2");
  EXPECT_EQ(Jellies::InventoryManager().JObjectTypes.size(), owned);
  EXPECT_EQ(JelliesInTheSky(), 15 * 9) << "the random fill lay on top";
}

TEST_F(QATools, FillComesInBurstsAndClearGivesBackWhatItBorrowed) {
  LookAtTheSky();
  // No wait follows the tap, so only the first burst has been placed when the jellies are counted.
  Do("tap @YellowItem; tap @QAFillSelected");
  EXPECT_EQ(JelliesInTheSky(), QAFillTools::MAX_PLACEMENTS_PER_UPDATE);
  Do("wait 2");
  EXPECT_EQ(JelliesInTheSky(), 15 * 9);
  EXPECT_EQ(At(47, 20)->CompoundType, CompoundType(JellyType::Yellow));

  Place(JObjectType::Door, 40, 15);
  Do("tap @QAClear");
  EXPECT_EQ(JelliesInTheSky(), 0);
  EXPECT_THAT(ObjectsNear(40, 15), IsEmpty());
  EXPECT_THAT(ObjectsNear(40, 15, Jellies::CurrentWorld().InsideRealm()), IsEmpty());
  EXPECT_EQ(JelliesOnLoan(), 0);
}

TEST_F(QATools, FillTilesTheViewWithASelectedObjectAndDoesNothingWithoutASelection) {
  LookAtTheSky();
  // The delete tool counts as no selection for the fill.
  Do("tap @DeleteTool; wait 1; tap @QAFillSelected; wait 2; tap @HomeButton; wait 1");
  EXPECT_EQ(JelliesInTheSky(), 0) << "the monster";
  Do("tap @InventoryToggle; wait 1; tap @QAFillSelected; wait 2");
  EXPECT_EQ(JelliesInTheSky(), 0) << "the toy box, with nothing chosen in it";
  EXPECT_THAT(ObjectsNear(40, 15), IsEmpty());

  Do("tap @InventoryTab/1; wait 1; tap @Door; tap @QAFillSelected; wait 2");
  // 75 doors, where a fill with jellies gives 15 * 9 = 135.
  EXPECT_EQ(ObjectsNear(40, 15).size(), 15 * 5);
}

TEST_F(QATools, AllItemsAreUnlockedOnce) {
  // The second tap must add no duplicates to the exact counts below.
  Do(QAUnlockScript() + "; tap @QAAllItems; tap @QAAllItems; tap @QACollectGarbage");
  EXPECT_EQ(Jellies::InventoryManager().JObjectTypes.size(), 69);
  EXPECT_EQ(Jellies::InventoryManager().JellyTypes.size(), 12);
}

TEST_F(QATools, SimulatedDropsClimbTurnAtTheTopAndGiveTouchBack) {
  View().SetCurrentPosition({40, 121});
  Unlock();
  Do("tap @QAToggleDropping; wait 8");
  EXPECT_GT(std::ranges::count(State().sounds, "JellyPlace"), 10);
  EXPECT_NEAR(View().GetCurrentPosition().x, 43, 0.5f);
  EXPECT_FALSE(View().AllowsPan());

  Do("tap @QAToggleDropping; wait 1");
  EXPECT_TRUE(View().AllowsPan());
  EXPECT_EQ(JelliesOnLoan(), 0);
  Do("tap @PaintTool; wait 1");
  EXPECT_EQ(State().mode, "ToolFrameMode");
}

}  // namespace
}  // namespace kelmo
