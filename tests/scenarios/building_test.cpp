/*
 * Plays the building game with scripted fingers and compares the cells, placed objects, camera,
 * sounds and mode that come out of it. The steps of a script build on what earlier ones left in
 * the world, so their order and the waits between them matter: a wait can keep two taps from being
 * a double tap or let a movement finish. Building and Steering are two names for the same fixture
 * and only group the tests, the second being about controlling a character.
 */
#include <bitset>
#include <random>

#include "engine/scene/time.h"
#include "framework/settings/settings_hub.h"
#include "interface/gui/gui_manager.h"
#include "interface/gui/toolbar/gui_toolbar.h"
#include "interface/gui/toolbar/jelly_item.h"
#include "support/finger_play.h"
#include "world/groups/jelly_group_controller.h"
#include "world/jellies.h"

namespace kelmo {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

using Building = FingerPlay;

TEST_F(Building, ATapPlacesTheSelectedKindAndADoubleTapDeletes) {
  // The first tap comes before anything is chosen and places red, the kind selected at the start.
  // Yellow is used only after its item has been tapped.
  Do("tap cell:-4,3; tap @YellowItem; tap cell:-3,3; tap cell:1,3");
  Cells expected = Of(Yellow, {{-3, 3}, {1, 3}});
  expected[{-4, 3}] = CompoundType(Red);
  EXPECT_EQ(Built(), expected);

  Do("tap cell:1,3; wait 0.6; tap cell:1,3; wait 0.6");
  EXPECT_EQ(Built(), expected) << "slow taps only wake it";

  // A cell reaches from its own number to the next, so 1.9 is in cell 1 and 2.1 in cell 2. The
  // pair counts as a double tap on the first cell, and nothing may be placed in the second.
  Do("tap world:1.9,3.5; tap world:2.1,3.5");
  expected.erase({1, 3});
  EXPECT_EQ(Built(), expected) << "the second tap slipped, and still deletes what the first woke";
}

TEST_F(Building, JelliesAreDraggedFromTheToolbarAndMovedAbout) {
  Do("drag @GrassItem cell:-4,3");
  EXPECT_EQ(Built(), Of(Grass, {{-4, 3}}));
  Do("drag cell:-4,3 cell:3,4");
  EXPECT_EQ(Built(), Of(Grass, {{3, 4}}));

  Do("down 0 @RedItem; frames 2; move 0 cell:1,3 20; move 0 @YellowItem 20; up 0");
  EXPECT_EQ(Built(), Of(Grass, {{3, 4}})) << "brought back to the toolbar";

  Do("down 0 cell:3,4; wait 1.1");
  EXPECT_TRUE(Heard("JellyGrab")) << "a long press picks it up";
}

TEST_F(Building, TheToolbarsNextJellyRisesIntoPlaceFromBelow) {
  JellyItem* grass = nullptr;
  for (GuiItem* item : Jellies::GuiManager().Toolbar->RightItems)
    if (item->GetCompoundType() == CompoundType(Grass)) grass = dynamic_cast<JellyItem*>(item);
  ASSERT_NE(grass, nullptr);
  // Copied before the drag, because the item has another jelly afterwards and this is the place
  // where that one must arrive.
  const Vector2 onItem = grass->JellyGroupController().Position();

  Do("down 0 @GrassItem; move 0 cell:2,3 20; up 0; frames 1");
  const JellyGroupController& fresh = grass->JellyGroupController();
  const float risen = Time::Delta() * fresh.Speed();
  EXPECT_EQ(fresh.TargetPosition(), onItem);
  EXPECT_NEAR(fresh.Position().x, onItem.x, 1e-5f);
  // The new jelly starts 2 units below its place and covers the share risen of that way in one
  // frame. A share of 0.25, for instance, would leave it 1.5 below.
  EXPECT_NEAR(fresh.Position().y, onItem.y - 2 * (1 - risen), 1e-4f);
  Do("frames 1");
  EXPECT_EQ(fresh.Position(), onItem);
  EXPECT_EQ(&grass->JellyGroupController(), &fresh);
}

TEST_F(Building, AJellyLetGoOverTheToolbarEasesBackOntoItsItem) {
  JellyItem* red = nullptr;
  for (GuiItem* item : Jellies::GuiManager().Toolbar->RightItems)
    if (item->GetCompoundType() == CompoundType(Red)) red = dynamic_cast<JellyItem*>(item);
  ASSERT_NE(red, nullptr);
  const JellyGroupController& jelly = red->JellyGroupController();
  const Vector2 onItem = jelly.Position();

  // The finger stops over a different item than the jelly's own, which leaves a way back to be
  // eased along.
  Do("down 0 @RedItem; frames 2; move 0 cell:1,3 20; move 0 @YellowItem 20");
  // Taken while the finger still holds the jelly, since the expected position after one frame is
  // measured from here.
  const Vector2 letGo = jelly.Position();
  Do("up 0; frames 1");
  const float eased = Time::Delta() * jelly.Speed();
  EXPECT_EQ(jelly.TargetPosition(), onItem);
  EXPECT_NEAR(glm::distance(jelly.Position(), Lerp(letGo, onItem, eased)), 0, 1e-4f) << "one frame on its way";
  Do("frames 1");
  EXPECT_EQ(jelly.Position(), onItem);
  // The same jelly has to come back; a new one in its place would also be in the right position,
  // but at another address.
  EXPECT_EQ(&red->JellyGroupController(), &jelly);
}

TEST_F(Building, WhereOneJellyIsTooHeavyItIsPutBackAndLiftedAgainAudibly) {
  Jellies::Settings().MaxMovableJellyCount = 1;
  // The state step at the end takes the sounds of this first drag out of the way, as the list
  // below must match those of the second drag exactly and in order.
  Do("drag @GrassItem cell:-4,3; wait 0.6; state");
  Do("down 0 cell:-4,3; move 0 cell:2,4 20");
  EXPECT_THAT(State().sounds, ElementsAre("JellyGrab", "JellyPlace", "JellyDelete"));
  Do("up 0; wait 1");
  EXPECT_EQ(Built(), Of(Grass, {{2, 4}}));
}

TEST_F(Building, MergesGiveAPatternANewKindAndAnObjectAndAllReachTheInventory) {
  // Red on grass keeps both kinds as a pattern, while red on yellow turns into a kind of its own,
  // brick.
  Do("drag @GrassItem cell:-4,3; wait 0.6; drag @RedItem cell:-4,3");
  Do("drag @YellowItem cell:3,3; wait 0.6; drag @RedItem cell:3,3");
  EXPECT_EQ(Built(), (Cells{{{-4, 3}, CompoundType(Red, Grass)}, {{3, 3}, CompoundType(Brick)}}));

  Do("drag @YellowItem cell:-4,3");
  const auto objects = Placed();
  ASSERT_EQ(objects.size(), 1);
  // A third colour on the pattern turns it into an object and empties the cell. Which of the two
  // objects comes is left open, so the inventory is checked below for the one that was really
  // placed.
  EXPECT_THAT(objects[0].type, testing::AnyOf(JObjectType::Flag, JObjectType::Bunting));
  EXPECT_EQ(Built(), Of(Brick, {{3, 3}}));

  const auto owned = Owned();
  // Only the merged kind is listed, not the red, grass and yellow that went into the merges.
  EXPECT_THAT(owned->JellyTypes, ElementsAre(Brick));
  EXPECT_THAT(owned->JObjectTypes, Contains(objects[0].type));
  EXPECT_THAT(owned->PatternJellies.AllValuesAsList(), ElementsAre(CompoundType(Red, Grass)));
  Do("tap @InventoryToggle; wait 1");
  EXPECT_EQ(Driver::Find("InventoryTab").size(), 6);
}

TEST_F(Building, SeveralFingersDragSeveralJelliesAtOnce) {
  Do("tap cell:-5,3; tap cell:-3,3; wait 1");
  // Fingers 0 and 1 take jellies that are already placed, and 2 and 3 bring new ones from the
  // toolbar. All four are in hand before the first is lifted, so a mix-up between fingers would
  // show as a wrong kind or cell.
  Do("down 0 cell:-5,3; frames 1; move 0 cell:-5,4 5; down 1 cell:-3,3; frames 1; move 1 cell:-3,4 5");
  Do("down 2 @GrassItem; down 3 @YellowItem; frames 1; move 2 cell:1,4 10; move 3 cell:3,4 10");
  Do("frames 5; up 0; up 1; up 2; up 3");
  EXPECT_EQ(Built(), (Cells{{{-5, 4}, CompoundType(Red)},
                            {{-3, 4}, CompoundType(Red)},
                            {{1, 4}, CompoundType(Grass)},
                            {{3, 4}, CompoundType(Yellow)}}));
}

TEST_F(Building, APauseDropsWhatIsCarriedAndLeavesNothingStuck) {
  Do("tap cell:-5,3; wait 1; down 0 cell:-5,3; frames 1; move 0 cell:-3,4 10");
  // At the pause finger 0 carries a placed jelly, finger 1 a new one and finger 2 the scroll ball.
  // The jellies must land in the cells they were over, and the moves after the resume must change
  // nothing, the camera included.
  Do("down 1 @RedItem; frames 1; move 1 cell:1,4 10; down 2 @ScrollBall; frames 2; pause; frames 5; resume; frames 5");
  Do("move 0 cell:-5,1 5; move 1 cell:4,1 5; move 2 cell:4,2 5; up 0; up 1; up 2");
  EXPECT_EQ(Built(), Of(Red, {{-3, 4}, {1, 4}}));
  EXPECT_EQ(State().camera->x, 0);

  Do("drag @RedItem cell:3,3");
  EXPECT_EQ(Built().size(), 3);
}

TEST_F(Building, ClosingTheGameWithAJellyInHandDoesNotLoseIt) {
  Do("tap cell:-5,3; wait 1; down 0 cell:-5,3; frames 1; move 0 cell:-3,4 10");
  // The finger is still down when the world is opened again. The jelly has to be in the cell it
  // was held over, neither lost nor back at -5,3.
  OpenWorld();
  EXPECT_EQ(Built(), Of(Red, {{-3, 4}}));

  Do("drag cell:-3,4 cell:3,3; frames 2");
  OpenWorld();
  EXPECT_EQ(Built(), Of(Red, {{3, 3}})) << "nor one that is still gliding into its cell";
}

TEST_F(Building, DraggingTheSkyPansAndStoppingTheGlidePlacesNothing) {
  // The finger lets go in motion, so the camera is still gliding when the tap comes two frames
  // later. The view is 14 units wide on 1280 pixels, so the 400 pixels of the drag alone make
  // about 4.4 units.
  Do("down 0 px:900,150; frames 1; move 0 px:500,150 15; up 0; frames 2; tap px:640,150; wait 3");
  EXPECT_GT(State().camera->x, 4) << "the world follows the finger";
  EXPECT_THAT(Built(), IsEmpty());
}

TEST_F(Building, AJellyAtTheEdgePushesTheCamera) {
  Do("down 0 @RedItem; frames 2; move 0 px:640,300 10; move 0 px:10,300 20; wait 1; up 0");
  EXPECT_LT(State().camera->x, -1);
  const Cells built = Built();
  ASSERT_EQ(built.size(), 1);
  // The view reached only to -7 at the start, so a cell beyond that shows that the camera moved
  // and that the jelly was placed by where the finger is in the world now.
  EXPECT_LT(built.begin()->first.first, -7);
}

TEST_F(Building, TheBallRollsTheCameraWithTheNewestFinger) {
  Do("down 0 @ScrollBall; frames 1; move 0 px:700,680 20; wait 1");
  const float x = State().camera->x;
  EXPECT_GT(x, 3);

  // A second finger takes the ball over, so the first one's move to 1000 must leave the camera
  // where it is.
  Do("down 1 @ScrollBall; frames 1; move 0 px:1000,680 10; wait 1");
  EXPECT_NEAR(State().camera->x, x, 0.01);
  // Once finger 1 is up, finger 0 counts again, and its move from 1000 to 800 rolls the camera
  // back to the left.
  Do("up 1; frames 2; move 0 px:800,680 10; up 0; wait 2");
  EXPECT_LT(State().camera->x, x - 3) << "the first finger has taken over again";
  EXPECT_THAT(Built(), IsEmpty());
}

TEST_F(Building, ZoomingOutShowsTwiceAsMuchAndDragsStillLandUnderTheFinger) {
  Do("tap @ZoomButton; wait 2");
  EXPECT_NEAR(State().camera->halfWidth, 14, 0.05);
  // Cell -10 is out of sight at the normal half width of 7, so this drag works only if the
  // finger's position is read through the zoomed view.
  Do("drag @RedItem cell:-10,6");
  EXPECT_EQ(Built(), Of(Red, {{-10, 6}}));
  Do("tap @ZoomButton; wait 2");
  EXPECT_NEAR(State().camera->halfWidth, 7, 0.05);
}

TEST_F(Building, ATouchShowsWithinTwoFrames) {
  // The sky drifts, so a change is a difference from the same run without the touch.
  const auto shotAfter = [&](std::string_view script) {
    // Each shot needs the same beginning, so the game is closed and its saved worlds are removed
    // before it starts again.
    Close();
    std::filesystem::remove_all(Data() / "worlds");
    SetUp();
    Do(script);
    return Game().Shot();
  };
  const Image untouched = shotAfter("frames 1");
  // Two runs without a touch must give the same picture, or a difference in the loop below would
  // prove nothing.
  ASSERT_TRUE(shotAfter("frames 1") == untouched);
  for (const char* control :
       {"HomeButton", "ZoomButton", "PaintTool", "DeleteTool", "ScrollBall", "GrassItem", "InventoryToggle"})
    EXPECT_FALSE(shotAfter(fmt::format("down 0 @{}; frames 1", control)) == untouched) << control;
}

TEST_F(Building, TappedMagicRunsAlongItsRowAndCrumblingGivesWayUnderACharacter) {
  Own({Magic, Crumbling}, {JObjectType::Lamp});
  // Three magic jellies lie side by side with the lamp at the end of their row. Tapping the far
  // one, at -5, must switch the lamp at -2.
  Do("tap @InventoryToggle; wait 1; tap @InventoryItem; tap cell:-5,4; tap cell:-4,4; tap cell:-3,4");
  Do("tap @InventoryTab/2; wait 0.5; drag @InventoryItem cell:-2,4; wait 1");
  const bool wasOn = Placed().at(0).toggleOn;
  Do("tap cell:-5,4; wait 1");
  EXPECT_NE(Placed().at(0).toggleOn, wasOn);

  // The cells painted in row -1 are the ground under character 2. It still stands at height 0
  // after 0.8 seconds and has sunk by more than half a unit 1.2 seconds later.
  Do("tap @InventoryTab/1; tap @InventoryItem/2; tap @PaintTool; wait 1; tap cell:1,-1; tap cell:2,-1; wait 0.8");
  EXPECT_NEAR(State().characters[2].y, 0, 0.01);
  Do("wait 1.2");
  EXPECT_LT(State().characters[2].y, -0.5);
}

TEST_F(Building, NoRunOfWildFingersLeavesAnythingStuck) {
  Own({Brick, Magic}, {JObjectType::MovingObject, JObjectType::Bomb}, {CompoundType(Red, Grass)});
  // The fixed seed makes the run repeatable, so a failure can be looked at again.
  std::mt19937 chance(7);
  const auto below = [&](unsigned end) { return static_cast<int>(chance() % end); };
  // Often on the toolbar or the inventory, and never on the way out.
  const auto anywhere = [&] {
    const Vector2 point(120 + below(1160), below(720));
    // One choice in three is any point, one lies along the toolbar at height 50 and one in the
    // strip from 1110 to 1279 at the right.
    const std::array choices = {point, Vector2(below(1280), 50), Vector2(1110 + below(170), point.y)};
    return choices[below(3)];
  };

  std::bitset<4> down;
  for (int step = 0; step < 1500; ++step) {
    const int finger = below(4);
    if (below(100) == 0) Do("pause; frames 2; resume");
    // Escape is pressed only outside the normal mode, since in that mode it would leave the game
    // and end the run.
    if (below(40) == 0 && State().mode != "NormalMode") Do("key escape");
    if (down[finger] && below(2) == 0) {
      Game().Move(finger, anywhere(), 1 + below(4));
      continue;
    }
    if (down[finger])
      Game().Up(finger);
    else
      Game().Down(finger, anywhere());
    // Keeps the bit in step with the finger just pressed or lifted. A step that only moves a
    // finger has skipped this.
    down.flip(finger);
    Game().Frames(below(4));
  }

  // The device takes away the fingers that are left.
  Game().GetEngine().GetInput().CancelAll();
  Do("wait 3");
  // The run can end in any mode, and one escape may not be enough to get back to the normal one,
  // so up to three are tried.
  for (int tries = 0; tries < 3 && State().mode != "NormalMode"; ++tries) Do("key escape; wait 2");
  GameCamera::Instance()->SetCurrentPosition({15, 22});
  // An ordinary tap and drag at a place of its own must still work after all that, which shows
  // that no finger, mode or carried jelly is left over.
  Do("tap @YellowItem; wait 1; drag @YellowItem cell:15,22");
  EXPECT_EQ(Built().at({15, 22}), CompoundType(Yellow));
}

using Steering = FingerPlay;

TEST_F(Steering, SelectingNobodyChangesNothing) {
  Jellies::GuiManager().OnCharacterSelected(nullptr);
  EXPECT_EQ(State().mode, "NormalMode");
}

TEST_F(Steering, ThePressThatEndsItDragsWhatItIsOnAndNotAPlatformPressedEarlier) {
  Own({}, {JObjectType::MovingObject});
  Do("tap cell:3,3; tap @InventoryToggle; wait 1; tap @InventoryTab/3; wait 0.5; drag @InventoryItem cell:-4,3");
  Do("tap @InventoryToggle; wait 1");
  const auto before = Placed();
  ASSERT_EQ(before.size(), 1);
  // The platform is pressed first and then the character. The drag that ends the steering must
  // move the jelly under it, from 3,3 to 1,3, and must not pass to the platform touched before.
  Do("tap @PlatformVisual; wait 1; tap world:0,1; wait 2; drag cell:3,3 cell:1,3");
  EXPECT_EQ(Built(), Of(Red, {{1, 3}}));
  EXPECT_EQ(Placed().at(0).movementGridPosition, before[0].movementGridPosition);
}

TEST_F(Steering, ThePressThatEndsItPansAndPlacesNothing) {
  // The paint tool is tapped before the character, so its control has to disappear during
  // steering, and the press that ends the mode must not paint or place.
  Do("tap @PaintTool; tap world:0,1; wait 1");
  ASSERT_EQ(State().mode, "CharacterMode");
  EXPECT_THAT(Driver::Find("PaintTool"), IsEmpty());

  Do("tap px:300,150; wait 1");
  EXPECT_EQ(State().mode, "NormalMode");
  EXPECT_THAT(Built(), IsEmpty());

  // The same ending with a drag: one press both leaves the mode and moves the camera.
  Do("tap world:0,1; wait 1; drag px:900,150 px:500,150; wait 1");
  EXPECT_GT(State().camera->x, 3);
}

TEST_F(Steering, TheBackKeyClosesEachModeAndThenLeaves) {
  for (const auto& [script, mode] : {std::pair{"tap @DeleteTool", "ToolFrameMode"},
                                     {"tap @PhotoButton", "PhotoCaptureMode"},
                                     {"tap @InventoryToggle; wait 0.5; tap world:0,1", "CharacterMode"}}) {
    Do(script);
    Do("wait 1");
    EXPECT_EQ(State().mode, mode);
    Do("key escape; wait 1.5");
    EXPECT_EQ(State().mode, "NormalMode");
    // The toolbar has to be back as well, with its red item there exactly once.
    EXPECT_EQ(Driver::Find("RedItem").size(), 1);
  }
  // From the normal mode the key starts to leave the game, with a sound. A second press during
  // that must not start it again.
  Do("key escape; frames 2");
  EXPECT_TRUE(Heard("BackButton"));
  Do("key escape; frames 2");
  EXPECT_FALSE(Heard("BackButton")) << "it is leaving already";
}

}  // namespace
}  // namespace kelmo
