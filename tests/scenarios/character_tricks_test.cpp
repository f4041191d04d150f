/*
 * Plays short scenes in which a character's ability meets a block, an object or another ability. A
 * test draws its course as rows of text, top row first and the last string at y = -1, so feet on
 * the ground are at y = 0. Controls or a finger drive the hero, and RunUntil waits for a state or
 * a place measured from originX. statesSeen and peak keep what happened on the way, while State()
 * hands over the log and sounds since it was last called.
 */
#include "characters/collision/collision_system.h"
#include "characters/objects/moving_platform.h"
#include "content/objects/object_blueprints.h"
#include "support/character_play.h"
#include "world/model/realm.h"

namespace kelmo {
namespace {

using enum CharacterState;
using testing::Contains;
using testing::IsEmpty;
using testing::Not;

// What happens when one thing that a character can do meets another.
class Tricks : public CharacterPlay {
 protected:
  void TearDown() override {
    EXPECT_THAT(State().log, IsEmpty());
    EXPECT_EQ(JelliesOnLoan(), 0);
  }

  // Must come before PullUntil, which moves this same finger 0 and does not put it down. The touch
  // lands one cell above the feet, on the body.
  void Grab() {
    Game().Down(0, OnScreen({0, 1}));
    Run(0.5f);
  }

  // Keeps the finger that has grabbed the character at one distance from its feet.
  void PullUntil(Vector2 pull, const std::function<bool()>& done) {
    // The point is worked out afresh at each check because the hero moves: a pull of {1, 0.5}
    // stays one cell to its right however high it has climbed.
    RunUntil([&] {
      Game().GetEngine().GetInput().PushFinger(0, TouchPhase::Moved, OnScreen(pull));
      return done();
    });
  }

  void PullUntil(Vector2 pull, CharacterState state) {
    SCOPED_TRACE(ToString(state));
    PullUntil(pull, [&] { return Hero().State() == state; });
  }

  // Lets go as soon as the state is reached, so whatever follows happens with no control held.
  void WalkRightUntil(CharacterState state) {
    Press("Right");
    RunUntil(state);
    Release("Right");
  }

 private:
  Vector2 OnScreen(Vector2 fromFeet) const {
    return View().GetCamera().WorldToScreen({Hero().Position() + fromFeet, 0});
  }
};

TEST_F(Tricks, AFingerLeadsQwillUpAndDownAWallAndPullsHimOffIt) {
  Course({"  #", "  #", "  #", "  #", "  #", "  #", "Q #", ""});
  Grab();
  PullUntil({1, 0.5f}, ClimbingWall);
  // The wall fills y = 0 to 6, so turning round just past 3 keeps the climber well below the top
  // edge.
  PullUntil({0, 1.5f}, [&] { return Where().y > 3; });
  PullUntil({0, -1.5f}, [&] { return Where().y < 2; });
  EXPECT_EQ(Hero().State(), ClimbingWall);
  PullUntil({-2.5f, 0}, Falling);
  Game().Up(0);
  RunUntil(Normal);
}

TEST_F(Tricks, QwillBacksDownAWallAndWalksAway) {
  Course({"  #", "  #", "  #", "  #", "Q #", ""});
  Press("Right");
  RunUntil([&] { return Where().y > 1; });
  Release("Right");
  Press("Left");
  // Feet must come down to the ground by climbing; had it let go of the wall, Falling would be in
  // statesSeen.
  RunUntil([&] { return Where().y < 0.05f; });
  EXPECT_THAT(statesSeen, Not(Contains(Falling)));
  RunUntil([&] { return Where().x < 0.5f; });
  EXPECT_EQ(Hero().State(), Normal);
}

TEST_F(Tricks, AFingerLeadsUpAndDownALadderAndOffItsSide) {
  Course({"P", ""});
  for (const float y : {0.f, 2.f, 4.f}) Place(JObjectType::Ladder, originX, y);
  Grab();
  PullUntil({1, 2.5f}, [&] { return Where().y > 2; });
  EXPECT_FLOAT_EQ(Where().x, 0.5f) << "a finger that strays a little does not pull it off";
  PullUntil({0, -1.5f}, Normal);
  // A finger one cell to the side left x at 0.5, the middle of the column. At 2.5 cells to the
  // side and no higher than the feet, it makes the climber jump off.
  PullUntil({0, 2.5f}, [&] { return Where().y > 1; });
  PullUntil({2.5f, 0}, Jumping);
}

TEST_F(Tricks, ALadderTakesOneClimberAtATime) {
  Course({"P", ""});
  Place(JObjectType::Ladder, originX, 0);
  Run(0.1f);
  // Shows that the ladder is on offer to the first character, so that the Jump offered to the
  // second can be put down to the ladder being taken.
  ASSERT_EQ(Hero().AvailableContextualActionType(), CharacterActionType::ClimbUp);
  Character(1).SetPosition(Hero().Position());
  Run(0.5f);
  EXPECT_EQ(Character(1).AvailableContextualActionType(), CharacterActionType::Jump);
}

TEST_F(Tricks, AFingerHeldHighKeepsASwimmerRising) {
  Course({"~~~", "~~~", "~~~", "~~~", "~~~", "~~~", "~P~", ""});

  Grab();
  PullUntil({0, 2.5f}, [&] { return Where().y > 3; });
}

TEST_F(Tricks, AConveyorWallLiftsAClimberOverItsTop) {
  Course({"  <#", "  <#", "  <#", "  <#", "Q <#", ""});
  WalkRightUntil(ClimbingWall);
  // No control is held from here on, so the conveyor alone carries the climber up. The column
  // fills y = 0 to 4, which puts its top at 5.
  RunUntil(SwingingUp);
  RunUntil(Normal);
  EXPECT_NEAR(Where().y, 5, 0.01f);
}

TEST_F(Tricks, AClimberSetsOffWhatItHoldsAndIsThrownOffByBouncyJelly) {
  Course({"  b", "  b", "  #", "  #", "  c", "  m", "Q #", ""});
  Place(JObjectType::Lamp, originX + 3, 1);
  WalkRightUntil(ClimbingWall);
  Run(0.5f);
  EXPECT_THAT(State().sounds, Contains("objects/Lamp"));

  Press("Right");
  // The throw turns the character to the left. Right is let go at that moment, or it would steer
  // back to the wall.
  RunUntil([&] { return Hero().CurrentHorizontalDirection() == HorizontalDirection::Left; });
  Release("Right");
  RunUntil(Normal);
  EXPECT_LT(Where().x, 0);
  // The earlier State() took the lamp's sound with it, so these two come from the second part of
  // the climb.
  EXPECT_THAT(State().sounds, testing::IsSupersetOf({"CrumblingJellyCracks", "BounceOnBouncyJelly"}));
}

TEST_F(Tricks, AJumpIntoATransportComesOutOnTopWithAHop) {
  Course({"#t###", " t", "", "", " P", ""});
  Hold("Ability", 0.1f);
  RunUntil(Teleporting);
  RunUntil(Falling);
  RunUntil(Normal);
  Run(0.5f);
  // The transport fills y = 3 and 4 of its column, so its upper end is level with the ledge at y =
  // 5.
  EXPECT_NEAR(Where().y, 5, 0.01f) << "the hop has carried it onto the ledge";
}

TEST_F(Tricks, ATransportInTheFloorDropsOutBelow) {
  Course({"P", "##t#", "  t", "", "", "", ""});
  WalkRightUntil(Teleporting);
  RunUntil(Falling);
  RunUntil(Normal);
  EXPECT_NEAR(Where().x, 2.5f, 0.1f);
  EXPECT_NEAR(Where().y, 0, 0.01f);
}

TEST_F(Tricks, OneCanCrawlUnderATransportAndJumpUpIntoIt) {
  Course({"  #t###", "P", ""});
  WalkRightTo(3.3f);
  EXPECT_EQ(Hero().State(), Crouching);
  EXPECT_THAT(statesSeen, Not(Contains(Teleporting)));
  Hold("Ability", 0.1f);
  // The transport is in the row y = 1, so coming out on top means feet at about 2. Walking below
  // it did not set it off; the jump does.
  RunUntil([&] { return Where().y > 1.9f && Hero().State() == Normal; });
}

TEST_F(Tricks, ABlockingObjectIsStoodOnAndNeverPunched) {
  Course({"P", ""});
  // One rock makes a step that can be hopped onto; the three behind it rise two cells above that
  // step and stop the walk before x = 3.
  for (const auto& [x, y] : {std::pair{2.f, 0.f}, {3, 0}, {3, 1}, {3, 2}}) Place(JObjectType::Rock, originX + x, y);
  Hold("Right", 3);
  EXPECT_NEAR(Where().y, 1, 0.2f);
  EXPECT_LT(Where().x, 3);
  EXPECT_THAT(statesSeen, Not(Contains(Punching)));
}

TEST_F(Tricks, AnObjectWithBouncySidesThrowsBackFromBoth) {
  JObjectBlueprint bumper = ObjectBlueprint(JObjectType::Chair);
  // Changes a local copy, so the chair blueprint itself keeps its sides.
  bumper.LeftBehaviour = bumper.RightBehaviour = JellyBehaviour::Bouncy;
  Course({"   P", ""});
  const auto bumpers = {Jellies::CurrentRealm().AddNewObjectAt({originX - 4, 0}, bumper),
                        Jellies::CurrentRealm().AddNewObjectAt({originX + 6, 0}, bumper)};
  for (const char* control : {"Right", "Left"}) {
    Press(control);
    RunUntil(Falling);
    Release(control);
    EXPECT_EQ(Hero().Facing(), *control == 'R' ? -1 : 1);
    RunUntil(Normal);
  }
  // The bumpers are deleted, and the game runs on briefly, while the local blueprint still exists.
  for (const auto& object : bumpers) Jellies::CurrentRealm().DeleteObject(*object);
  Run(0.1f);
}

TEST_F(Tricks, ARisingPlatformLetsARiderFallThroughRatherThanCrushIt) {
  Course({" ###", "", "", "", "", "", "P", ""});
  const auto lift = Place(JObjectType::MovingObject, originX + 2, 3);
  MovingPlatform& platform = *lift->GetMovingPlatform();
  platform.UpdateNewExtremePoint({originX + 2.5f, 1.5f});
  Run(0.2f);
  Hero().SetPosition(platform.Collider().Position() + Vector2(0, 1.2f));
  RunUntil([&] { return Hero().IsOnMovingPlatform(); });
  RunUntil([&] { return Where().y < 0.01f; });
  // A peak above 4 proves that the platform carried the rider up before it fell. The ceiling at y
  // = 6 must still be whole.
  EXPECT_GT(peak, 4);
  EXPECT_TRUE(IsFilled(2, 6));

  // The rider fell through because its collider ignores the platform's. That has to wear off, or
  // it could not stand on the platform again.
  EXPECT_TRUE(Hero().Collider().IsColliderIgnored(&platform.Collider()));
  Run(3);
  EXPECT_FALSE(Hero().Collider().IsColliderIgnored(&platform.Collider()));
}

// Against a wall, under a ceiling one cell above a mushroom, a character bounces on its cap every frame; its sound
// keeps the pace of a bouncy jelly's rather than starting sixty times a second.
TEST_F(Tricks, ACrawlerPinnedOnAMushroomIsNotARattle) {
  Course({"  ##", "   #", "M", ""});
  Place(JObjectType::Mushroom, originX + 2, 0);
  Hero().SetPosition({originX + 2.7f, 1});
  Run(1);
  // Throws away the sounds of the first second, so that the count below covers exactly one second.
  State();
  Run(1);
  EXPECT_EQ(Hero().State(), Crouching);
  const auto bounces = std::ranges::count(State().sounds, "objects/Mushroom");
  EXPECT_GT(bounces, 0);
  EXPECT_LE(bounces, 7);
}

TEST_F(Tricks, AControlThatIsHeldOnTheWayThroughADoorClicksOnce) {
  Course({"  #", " M#", ""});
  Place(JObjectType::Door, originX + 1, 0);
  Run(0.5f);
  Press("Right");
  Do("frames 5; down 5 @DoorPopup; frames 2; up 5; wait 3");
  // Kept in a variable because a second call to State() would no longer hold these sounds.
  const GameReport state = State();
  EXPECT_EQ(state.realm, World::InsideRealmId);
  EXPECT_EQ(std::ranges::count(state.sounds, "MoveButtonUp"), 1);
}

}  // namespace
}  // namespace kelmo
