/*
 * Plays whole finger gestures with the painting and erasing tools, then compares the full set of
 * built cells. A script given to Do puts numbered fingers on toolbar buttons (@) or cells, and its
 * waits give strokes and the monster time to catch up. Nothing is reset between the scripts of one
 * test, so expectations add up from one to the next.
 */
#include "support/finger_play.h"

namespace kelmo {
namespace {

using testing::IsEmpty;

using Painting = FingerPlay;

TEST_F(Painting, AStrokeFollowsTheFingerInStepsAndGoesRoundCharacters) {
  Do("tap @PaintTool; down 0 cell:-5,2; frames 1; move 0 cell:-3,4; wait 0.5; up 0; frames 1");
  EXPECT_EQ(State().mode, "ToolFrameMode");
  // The stroke advances by side steps and never diagonally: from -5,2 to -3,4 it goes up, right,
  // up, right and fills five cells.
  Cells expected = Of(Red, {{-5, 2}, {-5, 3}, {-4, 3}, {-4, 4}, {-3, 4}});
  EXPECT_EQ(Built(), expected);

  Do("down 0 cell:4,0; frames 1; move 0 cell:1,0; wait 0.5; up 0");
  // Of the way from 4,0 to 1,0 just the first two cells are painted.
  expected.merge(Of(Red, {{4, 0}, {3, 0}}));
  EXPECT_EQ(Built(), expected);

  Do("tap @PaintTool");
  EXPECT_EQ(State().mode, "NormalMode");
}

TEST_F(Painting, ThePenCanBeDraggedStraightOutWithTheKindLastHandled) {
  Do("tap @YellowItem; down 0 @PaintTool; frames 2; move 0 cell:-6,2; wait 0.2; move 0 cell:-6,3; wait 0.2; up 0");
  EXPECT_EQ(Built(), Of(Yellow, {{-6, 2}, {-6, 3}}));
  EXPECT_EQ(State().mode, "ToolFrameMode");
}

TEST_F(Painting, HoldingStillOnAnotherKindPicksItUp) {
  Do("tap @YellowItem; tap cell:-4,3; tap cell:-2,3; tap @RedItem; tap @PaintTool");
  // The hold of 0.8 seconds repaints -2,3 in red. The hold of 1.1 seconds leaves -4,3 yellow and
  // picks yellow up, which the tap at 3,3 proves.
  Do("down 0 cell:-2,3; wait 0.8; up 0; wait 1; down 0 cell:-4,3; wait 1.1; up 0; frames 1; tap cell:3,3");
  Cells expected = Of(Yellow, {{-4, 3}, {3, 3}});
  expected[{-2, 3}] = CompoundType(Red);
  EXPECT_EQ(Built(), expected);
}

TEST_F(Painting, AFingerThatTakesOverDrawsNoLineFromTheLastStroke) {
  Do("tap @PaintTool; tap cell:-5,4; wait 1");
  Do("down 0 @PaintTool; wait 0.5; down 1 cell:4,3; frames 5; up 0; wait 1; up 1");
  EXPECT_EQ(Built(), Of(Red, {{-5, 4}, {4, 3}}));

  Do("down 1 cell:4,3; frames 5; down 0 @PaintTool; wait 0.5; up 1; wait 1; up 0");
  EXPECT_EQ(Built(), Of(Red, {{-5, 4}, {4, 3}}));
}

TEST_F(Painting, APauseEndsTheStroke) {
  Do("tap @PaintTool; down 0 cell:-5,4; frames 5; pause; resume; move 0 cell:4,4 30; up 0; frames 1; tap cell:4,2");
  EXPECT_EQ(Built(), Of(Red, {{-5, 4}, {4, 2}}));
}

using Deleting = FingerPlay;

TEST_F(Deleting, TheMonsterEatsJelliesAndObjectsOnItsWayAndGoesHome) {
  Do("tap cell:-5,3; tap cell:-3,3; tap cell:3,3; tap cell:-3,4");
  Do("tap @InventoryToggle; wait 1; drag @InventoryItem/2 cell:-1,3; wait 1");
  ASSERT_EQ(Placed().size(), 1);

  Do("tap @DeleteTool; wait 0.5; down 0 cell:-5,3; frames 1");
  EXPECT_TRUE(Heard("EraserEatsJelly"));
  // The path along row 3 ends at 0,3, so the jelly at 3,3 stays, and so does the one a row higher
  // at -3,4.
  Do("move 0 cell:0,3 60; wait 1; up 0; wait 2");
  EXPECT_EQ(Built(), Of(Red, {{3, 3}, {-3, 4}}));
  EXPECT_THAT(Placed(), IsEmpty());
  EXPECT_LT(glm::distance(Driver::Point("@MonsterHead"), Driver::Point("@DeleteTool")), 15);
}

TEST_F(Deleting, ItCanBeDraggedStraightOutOfTheToolbar) {
  Do("tap cell:-5,3; down 0 @DeleteTool; frames 2; move 0 cell:-5,3; wait 1; up 0");
  EXPECT_THAT(Built(), IsEmpty());
}

TEST_F(Deleting, AFingerThatTakesOverEatsOnlyWhereItIs) {
  Do("tap cell:4,3; wait 1; tap @DeleteTool; tap cell:-5,3; wait 3");
  Do("down 0 @DeleteTool; wait 0.5; down 1 cell:4,3; frames 5; up 0; wait 1; up 1");
  EXPECT_THAT(Built(), IsEmpty());
}

TEST_F(Deleting, ItEatsNothingOnItsWayHome) {
  Do("tap @DeleteTool; tap cell:4,3; wait 0.3; tap @RedItem; tap cell:4,3");
  EXPECT_EQ(Built(), Of(Red, {{4, 3}}));
}

}  // namespace
}  // namespace kelmo
