/*
 * Edits the grid of a running world by drops, paint, taps and touches, then checks the cells, the
 * objects and the loans from the pool. A neighbour mask is kept for each jelly and worked out anew
 * as its surroundings change, so the expected jellies carry mask numbers. Crumbling, landing and
 * magic take time, and their tests count frames on both sides of the moment when something should
 * happen. Where controllers are borrowed, the pool's count before and after shows that they came
 * back.
 */
#include "engine/graphics/mesh_renderer.h"
#include "framework/orders/order_manager.h"
#include "framework/pools/object_pool.h"
#include "interface/inventory/inventory_manager.h"
#include "support/world_play.h"
#include "world/effects/jelly_eye.h"
#include "world/groups/jelly_group_controller.h"
#include "world/jelly/crumble_manager.h"
#include "world/jelly/jelly_collectors.h"
#include "world/jelly/jelly_controller.h"
#include "world/jelly/jelly_hub.h"
#include "world/jelly/magic_manager.h"

namespace kelmo {
namespace {

using enum JellyType;
using enum JellyAnimationFlag;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class JellyManagerTest : public WorldPlay {
 protected:
  static JellyManager::DropJellyResult Drop(JellyType type, Vector2 at, JellyAnimationFlag flag = APPEAR_AS_NEW) {
    return Grid().DropJellyAtPosition(Jelly(type), at, flag, true);
  }

  // The first recipe of two named kinds that gives a T.
  template <class T>
  static const JellyMergeCase& RecipeFor() {
    // A second kind in the recipe rules out those that take the same jelly twice, and the cast
    // picks by what the merge gives. The database must hold such a recipe, as the result is used
    // without a check.
    return *std::ranges::find_if(Jellies::JellyHub().JellyMergeDatabase().MergeCases, [](const JellyMergeCase& recipe) {
      return recipe.Count == 2 && recipe.Recipe[1] != None && dynamic_cast<const T*>(recipe.Result);
    });
  }

  // Crumbling counts only while the touch goes on, so it is renewed before each frame.
  void Touch(Vector2 cell, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      Jellies::CurrentRealm().CrumbleManager().CrumbleAt(cell);
      Game().Frames(1);
    }
  }

  // Runs until the last chain has ended and gives the frames that took; 0 if none was running.
  int FramesOfMagic() {
    int frames = 0;
    for (; Jellies::MagicManager().ChainCount() > 0; ++frames) Game().Frames(1);
    return frames;
  }
};

TEST_F(JellyManagerTest, JelliesJoinAndPartAcrossSectionBorders) {
  // Just below zero belongs to the cell on the negative side, which is ground, and not to the
  // empty cell (0, 0).
  EXPECT_EQ(At(-1e-7f, -1e-7f), Jelly(Grass, 205));
  // A square of four whose cells meet where x passes 0 and y passes 32.
  for (const Vector2& cell : {Vector2(-1, 31), {0, 31}, {-1, 32}, {0, 32}}) Drop(Red, cell);
  // Left is 1, above is 2 and the corner between them is 16, which makes 19.
  EXPECT_EQ(At(0, 31), Jelly(Red, 19));

  // Preparing leaves the neighbours as they are. Only the removal takes the corner's 16 away,
  // leaving 3, and leaves (-1, 31) with just its right neighbour, 4.
  Grid().PrepareRemoveJellyAtPosition({-1, 32});
  EXPECT_EQ(At(0, 31), Jelly(Red, 19));
  EXPECT_TRUE(Remove(-1, 32));
  EXPECT_EQ(At(0, 31), Jelly(Red, 3));
  EXPECT_EQ(At(-1, 31), Jelly(Red, 4));
}

TEST_F(JellyManagerTest, AJellyDoesNotKeepTheMaskItBrings) {
  Paint(Red, 4, 3);
  // It brings 19, but with one red jelly to its left the mask becomes 1.
  Grid().DropJellyAtPosition(Jelly(Red, 19), {5, 3}, APPEAR_AS_REAPPER, true);
  EXPECT_EQ(At(5, 3), Jelly(Red, 1));
}

TEST_F(JellyManagerTest, OnlyAMergeByHandIsReported) {
  const JellyMergeCase& recipe = RecipeFor<JellyBlueprint>();
  // Both flags merge the jellies, but only the moved one says so. The columns lie two apart, so
  // the two results do not touch.
  for (auto [x, flag, reported] : {std::tuple{4.f, APPEAR_AS_POPUP, false}, {6.f, APPEAR_AS_MOVED, true}}) {
    Drop(recipe.Recipe[0], {x, 3});
    EXPECT_FALSE(Drop(recipe.Recipe[0], {x, 3}, flag).didMerge);
    EXPECT_EQ(Drop(recipe.Recipe[1], {x, 3}, flag).didMerge, reported);
    EXPECT_EQ(At(x, 3)->CompoundType.FilledCount(), 1);
    // The second round makes the same jelly again, and the inventory must not list it twice.
    EXPECT_THAT(Jellies::InventoryManager().JellyTypes, Contains(At(x, 3)->CompoundType[0]).Times(1));
  }
}

TEST_F(JellyManagerTest, AMergeCanTurnTheCellIntoAnObject) {
  const JellyMergeCase& recipe = RecipeFor<JObjectBlueprint>();
  Drop(recipe.Recipe[0], {4, 3});
  const auto result = Drop(recipe.Recipe[1], {4, 3});
  // A cell that becomes an object is reported as that and not as a merge. The jelly is gone, and
  // the new object is the inventory's latest.
  EXPECT_TRUE(result.transformedToObject);
  EXPECT_FALSE(result.didMerge);
  EXPECT_EQ(At(4, 3), std::nullopt);
  EXPECT_THAT(ObjectsNear(4, 3), ElementsAre(Jellies::InventoryManager().JObjectTypes.back()));
}

TEST_F(JellyManagerTest, NothingIsPutWhereACharacterStands) {
  Drop(Red, {0, 0});
  Paint(Red, 0, 0);
  EXPECT_EQ(At(0, 0), std::nullopt);
}

TEST_F(JellyManagerTest, TheGridWalkStopsAtAnEdgeOnACellsBorderAndGivesEverythingBack) {
  Paint(Water, 9, -2);
  const int lent = Jellies::ObjectPool().LentJellyControllerCount();
  JellyControllerCollector collector;
  for (auto [rect, count] :
       {std::pair{Rect{8, -2, 1, 1}, 1}, {{8, -2, 1.5f, 1}, 2}, {{8, -2, 1, 1.01f}, 2}, {{8, -1, 1, 3}, 1}}) {
    Grid().VisitJellyControllersWithinRect(rect, collector);
    EXPECT_EQ(collector.Count(), count);
    // Water is the one that can be passed through, and it lies only at (9, -2).
    for (JellyController* jelly : collector.CollectedJellyControllers)
      EXPECT_EQ(jelly->Collider().Layer() == CollisionLayer::JellyPassthrough, jelly->Position() == Vector2(9, -2));
    collector.ReleaseJellyControllers();
  }
  Do("wait 1");
  EXPECT_EQ(Jellies::ObjectPool().LentJellyControllerCount(), lent);
}

TEST_F(JellyManagerTest, TheBehaviourWalkNotesWhatTheJelliesDoAndKeepsNoneOfThem) {
  Paint(Crumbling, 9, -2);
  Paint(Magic, 10, -2);
  const int lent = Jellies::ObjectPool().LentJellyControllerCount();
  JellyBehaviourCollector behaviours;
  Grid().VisitJellyControllersWithinRect({9, -2, 2, 1}, behaviours);
  EXPECT_TRUE(behaviours.Contains(JellyBehaviour::Crumbling));
  EXPECT_TRUE(behaviours.Contains(JellyBehaviour::Magic));
  EXPECT_FALSE(behaviours.Contains(JellyBehaviour::Transport));
  // Nothing is released here: the walk itself must have given back what it borrowed.
  EXPECT_EQ(Jellies::ObjectPool().LentJellyControllerCount(), lent);
  behaviours.Reset();
  EXPECT_FALSE(behaviours.Contains(JellyBehaviour::Magic));
}

TEST_F(JellyManagerTest, AGroupLandsInItsShapeAndGivesItsMembersBack) {
  for (const Vector2& cell : {Vector2(3, 2), {4, 2}, {4, 3}}) Drop(Red, cell);
  const int lent = Jellies::ObjectPool().LentJellyControllerCount();
  const auto group = Grid().JellyGroupControllerAtPosition({4, 3}, {});
  // Lifting a group takes its jellies out of the grid at once.
  EXPECT_EQ(At(3, 2), std::nullopt);

  // The group's middle goes from (3.5, 2.5) to (-5.5, 2.5), nine cells to the left, so (4, 2)
  // lands on (-5, 2). It has neighbours to the left and above there, 1 + 2 = 3. Landing falls
  // between 0.4 and 0.6 seconds.
  Grid().DropJellyGroupControllerAtPosition(*group, {-5.5f, 2.5f}, APPEAR_AS_MOVED, true, true);
  Do("wait 0.4");
  EXPECT_EQ(At(-5, 2), std::nullopt);
  Do("wait 0.2");
  EXPECT_EQ(At(-5, 2), Jelly(Red, 3));
  EXPECT_THAT(State().sounds, testing::IsSupersetOf({"JellyPlace", "JellyConnect"}));
  EXPECT_EQ(Jellies::ObjectPool().LentJellyControllerCount(), lent);

  // Taken from the ground, the group is too large to carry.
  EXPECT_TRUE(Grid().JellyGroupControllerAtPosition({20, -5}, {})->IsTooHeavy());
}

// The eye that rode on the group shuts as the group lets go, looks where it is carried as it settles, and goes back
// to the pool when the jellies land.
TEST_F(JellyManagerTest, ADroppedGroupsEyesStayShutAsItSettlesAndGoBackWhenItLands) {
  for (const Vector2& cell : {Vector2(3, 2), {4, 2}}) Drop(Red, cell);
  JellyEye& eye = Grid().AddEyeAtPosition({4, 2});
  const auto shown = [&eye] { return eye.Object().GetInChildren<MeshRenderer>()->IsEnabled(); };
  const auto group = Grid().JellyGroupControllerAtPosition({4, 2}, {});
  Grid().DropJellyGroupControllerAtPosition(*group, {-5.5f, 2.5f}, APPEAR_AS_MOVED, true, true);
  int settling = 0;
  // One frame passes before the first check, and the group counts no members once it has landed.
  for (Game().Frames(1); group->Count() > 0; Game().Frames(1), ++settling) {
    ASSERT_TRUE(eye.IsDisappearing()) << "frame " << settling << ": it woke up";
    const Vector2 at = Vector2(eye.ParentPosition() + eye.LocalPosition);
    // The finger is kept at the eye's own place, so it looks along with the motion and not back to
    // where it was let go.
    EXPECT_LT(glm::distance(eye.FingerPosition(), at), 1e-4f) << "frame " << settling;
    EXPECT_TRUE(shown());
  }
  // Makes sure that the checks in the loop ran over a real stretch of settling.
  EXPECT_GT(settling, 10);
  EXPECT_FALSE(shown());
  EXPECT_EQ(Grid().EyeAtPosition({-5, 2}), nullptr);
}

TEST_F(JellyManagerTest, ACrumblingJellyGivesWayAfterASecondAndComesBackEvenAfterARestart) {
  Paint(Crumbling, 5, 2);
  // 54 frames are 0.9 seconds, just short of giving way. The pause sets the count back, so another
  // 54 do no harm, and 8 more make 62 without a break, past the 60 of a full second.
  Touch({5, 2}, 54);
  Do("wait 0.2");
  Touch({5, 2}, 54);
  EXPECT_TRUE(At(5, 2));
  Touch({5, 2}, 8);
  EXPECT_FALSE(At(5, 2));

  // The return is kept with the world: it comes between 0.8 and 1.2 seconds after reopening.
  OpenWorld();
  Do("wait 0.8");
  EXPECT_FALSE(At(5, 2));
  Do("wait 0.4");
  EXPECT_EQ(At(5, 2), Jelly(Crumbling));
  EXPECT_THAT(State().sounds, Contains("CrumblingJellyReappears"));
}

TEST_F(JellyManagerTest, ACrumblingJellyThatIsTakenOrReplacedStaysAway) {
  Paint(Crumbling, 5, 2);
  Touch({5, 2}, 58);
  Remove(5, 2);
  // 58 and 10 would be enough together, but the jelly was taken in between, so no return may be
  // ordered.
  Touch({5, 2}, 10);
  EXPECT_EQ(Jellies::CurrentWorld().OrderManager().Count(), 0);

  Paint(Crumbling, 5, 2);
  // This time it does give way, and red is painted in its place before it is due back. The order
  // must then end quietly, without overwriting the red or leaving a line in the log.
  Touch({5, 2}, 62);
  Paint(Red, 5, 2);
  Do("wait 2.1");
  EXPECT_EQ(At(5, 2), Jelly(Red));
  EXPECT_EQ(Jellies::CurrentWorld().OrderManager().Count(), 0);
  EXPECT_THAT(State().log, IsEmpty());
}

TEST_F(JellyManagerTest, MagicRunsFifteenRingsAndWakesWhatStandsBesideThem) {
  // Magic from x = -11 to 6, the two kinds by turns, so the row is longer than the magic can run.
  for (int x = -11; x < 7; ++x) Paint(x % 2 == 0 ? Magic : TransparentMagic, static_cast<float>(x), 3);
  View().SetCurrentPosition({2, 3});
  Do("frames 1");
  const auto reached = Place(JObjectType::Lamp, 4, 4);
  const auto beyond = Place(JObjectType::Lamp, 6, 4);
  const bool wasOn = reached->State.ToggleOn;

  EXPECT_FALSE(Grid().TapJellyAtPosition({0, -1}));
  EXPECT_TRUE(Grid().TapJellyAtPosition({-11, 3}));
  // Fifteen rings have 14 gaps of about 15.5 frames, 217 in all. Starting at x = -11 the last ring
  // is at x = 3, beside the lamp at 4 but short of the one at 6.
  EXPECT_NEAR(FramesOfMagic(), 14 * 15.5, 8);
  EXPECT_NE(reached->State.ToggleOn, wasOn);
  EXPECT_EQ(beyond->State.ToggleOn, wasOn);
}

TEST_F(JellyManagerTest, NoMoreThanThreeChainsRunAtOnce) {
  Paint(Magic, 5, 3);
  // There is no magic jelly at this place, so no chain begins.
  Jellies::MagicManager().StartMagic({9, 9});
  EXPECT_EQ(Jellies::MagicManager().ChainCount(), 0);
  for (int tap = 0; tap < 5; ++tap) Grid().TapJellyAtPosition({5, 3});
  EXPECT_EQ(Jellies::MagicManager().ChainCount(), 3);
  // A lone jelly has no neighbour to pass the magic to, so its chains are over after one frame.
  EXPECT_EQ(FramesOfMagic(), 1);
}

}  // namespace
}  // namespace kelmo
