/*
 * Drives the characters through walking, jumping, climbing, swimming and the effects of jellies,
 * then checks the character bar, the saved records and a long random run. The Moves tests each run
 * at two places in the world and measure x from originX, so the same numbers hold at both. The
 * Characters tests work mostly on the world as it opens, and several change a record and load it
 * again through UpdateLoadedCharactersForRealm. Log and sounds come from State(), which hands over
 * what has gathered since the last call.
 */
#include <fmt/format.h>

#include "characters/character/controls/character_bar.h"
#include "characters/collision/collision_system.h"
#include "engine/animation/animation_clip.h"
#include "engine/math/random.h"
#include "interface/gui/gui_manager.h"
#include "support/character_play.h"
#include "world/audio/music_manager.h"
#include "world/jelly/magic_manager.h"
#include "world/model/realm.h"

namespace kelmo {
namespace {

using enum CharacterState;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// Near the middle of the world, and where one float step is most of a collision margin.
class Moves : public CharacterPlay, public testing::WithParamInterface<int> {
 protected:
  // Has to be set before Course draws, since the course and the expected positions both count from
  // originX.
  Moves() { originX = static_cast<float>(GetParam()); }

  void TearDown() override {
    EXPECT_THAT(State().log, IsEmpty());
    EXPECT_EQ(JelliesOnLoan(), 0);
  }

  // The state is compared as text so that a failure prints its name. Height must match to a
  // thousandth because feet rest on whole cells, while x depends on when a control was let go and
  // gets more room.
  void ExpectStandingAt(float x, float y, float tolerance = 0.4f) {
    EXPECT_EQ(ToString(Hero().State()), "Normal");
    EXPECT_NEAR(Where().x, x, tolerance);
    EXPECT_NEAR(Where().y, y, 0.001f);
  }
};
INSTANTIATE_TEST_SUITE_P(At, Moves, testing::Values(40, 1000), testing::PrintToStringParamName());

TEST_P(Moves, WalksBothWaysAtThreeCellsASecond) {
  Course({"P", ""});
  Hold("Right", 2);
  Run(0.5f);
  // The start is the middle of column 0: 0.5 + 2 s at 3 cells a second = 6.5. One second back then
  // gives 3.5.
  ExpectStandingAt(6.5f, 0);
  Hold("Left", 1);
  Run(0.5f);
  ExpectStandingAt(3.5f, 0);
  EXPECT_THAT(statesSeen, ElementsAre(Normal));
  EXPECT_EQ(Hero().Data().HorizontalDirection, -1);
  EXPECT_THAT(State().sounds, testing::IsSupersetOf({"pimbo/footstep", "FootstepsOnGrass"}));
}

TEST_P(Moves, HopsUpStepsAndStopsAtAWall) {
  Course({"         #",  //
          "         #",  //
          "      ####",  //
          "M  #######",  //
          ""});
  Hold("Right", 5);
  Run(0.5f);
  // The steps are one cell high at columns 3 and 6, and the wall at column 9 rises two cells above
  // the last. The body stops with its middle 0.3 short of the wall, half its width.
  ExpectStandingAt(8.7f, 2, 0.001f);
  EXPECT_THAT(statesSeen, Not(Contains(Flying)));
}

TEST_P(Moves, JumpsOntoALedgeTwoCellsHigh) {
  Course({" ###",  //
          "P###",  //
          ""});
  Hold("Ability", 0.1f);
  Run(1.2f);
  // Feet that reach about 2.7 clear a ledge at 2 with some room. No direction is held: the jump
  // carries the character forward by itself.
  EXPECT_NEAR(peak, 2.7f, 0.15f);
  ExpectStandingAt(1.5f, 2, 0.8f);
  EXPECT_THAT(State().sounds, testing::IsSupersetOf({"pimbo/jump", "pimbo/landing"}));
}

TEST_P(Moves, CrawlsThroughALowGap) {
  Course({"  ###",  //
          "Q",      //
          ""});
  WalkRightTo(3);
  EXPECT_EQ(Hero().State(), Crouching);
  // The ceiling is one cell above the ground here, so a press of Ability must not lift the
  // crouching body at all. Past the gap it has to stand up again by itself.
  Hold("Ability", 0.2f);
  EXPECT_LT(peak, 0.01f);
  WalkRightTo(6);
  ExpectStandingAt(6.2f, 0);
}

TEST_P(Moves, MirloFliesOverAGap) {
  Course({"M",        //
          "#   ###",  //
          "#   ###",  //
          ""});
  Press("Right");
  Hold("Ability", 0.1f);
  RunUntil(Flying);
  RunUntil(Normal);
  Release("Right");
  // The gap covers columns 1 to 3, and Right stays down until the landing. The tolerance takes in
  // any landing from 3.7 to 6.3 on the far bank.
  ExpectStandingAt(5, 2, 1.3f);
}

TEST_P(Moves, QwillClimbsAWallAndSwingsUpItsEdge) {
  Course({"  ###",  //
          "  ###",  //
          "  ###",  //
          "Q ###",  //
          ""});
  Press("Right");
  RunUntil(SwingingUp);
  Release("Right");

  // The clip hands the body over to the collider without a jump.
  const SceneObject& body = Hero().Object().Part("Root");
  Vector3 before = body.Position();
  RunUntil([&] {
    // exchange returns the position at the last check and stores the present one, so each check
    // measures one step. A jump at the end of the clip would show as a step of 0.35 or more.
    EXPECT_LT(glm::distance(std::exchange(before, body.Position()), body.Position()), 0.35f);
    return Hero().State() == Normal;
  });
  Run(0.5f);
  ExpectStandingAt(2.65f, 4, 0.05f);
}

TEST_P(Moves, QwillCrossesACeilingAndLetsGo) {
  Course({"#########",  //
          "        #",  //
          "        #",  //
          "        #",  //
          "      Q #",  //
          ""});
  Press("Right");
  RunUntil(ClimbingCeiling);
  Release("Right");
  Hold("Left", 2);
  Run(0.5f);
  EXPECT_EQ(Hero().State(), ClimbingCeiling);
  // The ceiling's underside is at y = 4, so the feet hang 1.9 below it. The character has to stay
  // there for half a second with nothing held.
  EXPECT_NEAR(Where().y, 2.1f, 0.02f);
  Hold("Ability", 0.2f);
  Run(1);
  ExpectStandingAt(3.7f, 0);
}

TEST_P(Moves, PimboPunchesATunnel) {
  Course({"  ##",  //
          "  ##",  //
          "P ##",  //
          ""});
  WalkRightTo(5);
  ExpectStandingAt(5.2f, 0);
  for (const float x : {2.f, 3.f}) {
    // The tunnel is two cells high: y = 0 and 1 are gone from both columns, while the wall above
    // and the ground below are left alone.
    EXPECT_FALSE(IsFilled(x, 0) || IsFilled(x, 1));
    EXPECT_TRUE(IsFilled(x, 2) && IsFilled(x, -1));
  }
}

TEST_P(Moves, SinksSwimsAndGetsOutOnTheBank) {
  Course({"M",           //
          "#~~~~#####",  //
          "#~~~~#####",  //
          "#~~~~#####",  //
          "#~~~~#####",  //
          ""});
  WalkRightTo(2);
  // The pool is four cells deep. Ability waits until the feet are at the bottom, so the swim
  // covers the whole depth.
  RunUntil([&] { return Where().y < 0.1f; });
  Press("Ability");
  RunUntil([&] { return Where().y >= 4 && Hero().State() == Normal; }, 15);
  Release("Ability");
  // The bank begins at x = 5. With a body 0.3 wide on either side, 4.7 is where it first reaches
  // over the edge.
  EXPECT_GT(Where().x, 4.7f);
  EXPECT_THAT(State().sounds, testing::IsSupersetOf({"EnteringWater", "mirlo/jumpWater", "ExitingWater"}));
}

TEST_P(Moves, SticksUntilItJumpsFree) {
  Course({"P", "  s"});
  Press("Right");
  Run(2);
  // Two seconds of free walking would end at 6.5. The sticky cell at column 2 holds the character
  // almost as soon as it steps on.
  ExpectStandingAt(2.05f, 0, 0.1f);
  EXPECT_TRUE(Hero().AnimationPlayer.IsPlaying(CharacterAnimationSet::StickyWalk));
  Release("Right");
  Hold("Ability", 0.1f);
  Run(1.2f);
  ExpectStandingAt(3.8f, 0);
}

TEST_P(Moves, Bounces) {
  Course({"P", "  b        B"});
  WalkRightTo(2);
  RunUntil(Normal);
  EXPECT_NEAR(peak, 1.65f, 0.15f);
  EXPECT_GT(Where().x, 4.5f);
  WalkRightTo(11);
  RunUntil(Normal);
  // peak can serve for both bounces because the second goes far higher than the first, 5 against
  // 1.65.
  EXPECT_NEAR(peak, 5, 0.25f);
  EXPECT_THAT(State().sounds, testing::IsSupersetOf({"BounceOnBouncyJelly", "BounceOnSuperBouncyJelly"}));
}

TEST_P(Moves, IsThrownBackByABouncyWall) {
  Course({"       b",  //
          "     P b",  //
          ""});
  Press("Right");
  RunUntil(Falling);
  Release("Right");
  RunUntil(Normal);
  ExpectStandingAt(3.3f, 0);
  // This character can punch through walls, so the bouncy wall has to be checked for being whole.
  EXPECT_TRUE(IsFilled(7, 0));
}

TEST_P(Moves, RidesAConveyorAndCanWalkAgainstIt) {
  Course({"    Q", " <<<<<<<<<"});
  const float start = Where().x;
  Run(1);
  EXPECT_NEAR(Where().x, start - 1.2f, 0.05f);
  Hold("Right", 2);
  // The belt moves 1.2 cells a second to the left and walking makes 3, which leaves 1.8. From
  // start - 1.2, two seconds give about start + 2.4, inside the range.
  EXPECT_NEAR(Where().x, start + 2.2f, 0.3f);
}

TEST_P(Moves, DancesOnTheBeat) {
  Course({"P", "  ddd"});
  WalkRightTo(3);
  Run(3);
  ASSERT_TRUE(Hero().AnimationPlayer.IsPlaying(CharacterAnimationSet::DanceIdle));
  const float beat = MusicManager::TimeBetweenBeats();
  const float lead = Hero().AnimationPlayer.GetAnimationTime() - Jellies::MusicManager().TimeSinceLastBeat();
  // remainder measures to the nearest multiple of the beat, on either side. If the beat were 0.5,
  // a lead of 1.47 would give -0.03, where fmod would give 0.47 and look far off.
  EXPECT_NEAR(std::remainder(lead, beat), 0, 0.07f);
  WalkRightTo(6);
  EXPECT_FALSE(Hero().WantsDanceMusic());
}

TEST_P(Moves, TravelsRoundTheBendsOfATransport) {
  Course({"    tttt",   //
          "    t   #",  //
          "P ttt   #",  //
          ""});
  Press("Right");
  RunUntil(Teleporting);
  Release("Right");
  RunUntil(Normal);
  Run(0.5f);
  // The way runs right along y = 0, up column 4 and right along y = 2. Its end meets the top of
  // the block in column 8, at height 2.
  ExpectStandingAt(8.4f, 2);
}

TEST_P(Moves, IsSentBackByATransportsDeadEnd) {
  Course({"P ttt#", ""});
  Press("Right");
  RunUntil(Teleporting);
  Release("Right");
  RunUntil(Normal);
  Run(0.5f);
  // The block in column 5 closes the far end, so the character comes out where it went in, left of
  // column 2 and facing left.
  ExpectStandingAt(1.6f, 0);
  EXPECT_EQ(Hero().CurrentHorizontalDirection(), HorizontalDirection::Left);
  EXPECT_THAT(State().sounds, Contains("BounceInTransportJelly"));
}

TEST_P(Moves, FallsThroughACrumblingJelly) {
  Course({"Q",     //
          "#ccc",  //
          "",      //
          "",      //
          ""});
  WalkRightTo(2.2f);
  RunUntil(Falling);
  RunUntil(Normal);
  // The floor is at y = 2 with nothing under it down to the ground, so breaking through ends at y
  // = 0.
  ExpectStandingAt(2.5f, 0);
}

TEST_P(Moves, SetsOffMagicThatLightsALamp) {
  Course({"P", "  mmmm"});
  const auto lamp = Place(JObjectType::Lamp, originX + 5, 0);
  WalkRightTo(2);
  // The walker stops at column 2 and the lamp stands on column 5, so the magic has to travel along
  // the row to reach it.
  RunUntil([&] { return lamp->State.ToggleOn; });
}

TEST_P(Moves, ClimbsALadderAndHopsOffItsTop) {
  Course({"   ###",  //
          "  H###",  //
          "   ###",  //
          "P H###",  //
          ""});
  WalkRightTo(2.1f);
  Hold("Ability", 0.6f);
  Run(0.5f);
  EXPECT_EQ(Hero().State(), ClimbingObject);
  // Climbing pulls the character from about 2.1 to the middle of the ladder's column.
  EXPECT_FLOAT_EQ(Where().x, 2.5f);

  // It is still on the ladder the next day.
  const Vector2 place = Where();
  // The place was copied before the world opened again, so the comparison shows what was saved and
  // loaded, not what stayed in memory.
  OpenWorld();
  EXPECT_EQ(Hero().State(), ClimbingObject);
  EXPECT_EQ(Where(), place);
  Do(fmt::format("tap world:{},{}; wait 1", Hero().Position().x, place.y + 1));

  Press("Ability");
  RunUntil(Jumping);
  Release("Ability");
  Hold("Right", 0.25f);
  RunUntil(Normal);
  ExpectStandingAt(4.3f, 4, 1.2f);
}

TEST_P(Moves, FollowsAFingerThatDragsIt) {
  Course({"    ########",  //
          "M   ########",  //
          ""});
  Do(fmt::format("down 0 world:{},1; frames 2; move 0 px:900,330 10", originX + 0.5f));
  RunUntil([&] { return Where().x > 2.5f; });
  // 40 is nearer the top of the screen than 330, so the finger now pulls upwards. It is lifted
  // once the jump begins, and the jump alone must reach the block two cells high.
  Do("move 0 px:900,40 5");
  RunUntil(Jumping);
  Do("up 0");
  RunUntil(Normal);
  Run(0.5f);
  EXPECT_NEAR(Where().y, 2, 0.01f);
}

using Characters = CharacterPlay;

TEST_F(Characters, TheBarSelectsEachAndClosesOnAPressElsewhere) {
  for (int id = 0; id < 3; ++id) {
    // Buttons are numbered from 1 and characters from 0, hence id + 1.
    Do(fmt::format("tap @CharacterBarToggle; wait 1; tap @CharacterButton/{}; wait 0.3", id + 1));
    EXPECT_EQ(Jellies::GuiManager().GetSelectedCharacter(), &Character(id));
    EXPECT_TRUE(Character(id).AnimationPlayer.IsPlaying(CharacterAnimationSet::Greet));
    Do("wait 2");
    EXPECT_TRUE(Character(id).AnimationPlayer.IsPlaying(CharacterAnimationSet::Idle));
  }
  Do("tap @CharacterBarToggle; wait 1; tap px:300,200; wait 1");
  EXPECT_THAT(Driver::Find("CharacterButton"), IsEmpty());
}

TEST_F(Characters, NobodyPunchesJustBecauseTheClockIsYoung) {
  Paint(JellyType::Brick, 3, 0);
  Close();
  OpenWorld();
  EXPECT_TRUE(At(3, 0));
}

TEST_F(Characters, BreakAJellyThatHasGotIntoThem) {
  Character(0).SetPosition({5.5f, -1});
  Do("frames 3");
  // Feet at y = -1 put the body inside the ground. The jelly gives way within three frames, which
  // frees the character where it stands.
  EXPECT_FALSE(At(5, -1));
}

TEST_F(Characters, AreStoppedByTheEdgeOfTheWorld) {
  originX = 1020;
  Course({"Q", ""});
  Hold("Right", 2);
  // Two seconds of walking from 1020.5 would reach 1026.5. The limit at 1024 holds for the right
  // side of the body, not for its middle.
  EXPECT_NEAR(Hero().GetFullBounds().XMax(), 1024, 0.001f);
}

TEST_F(Characters, DamagedRecordsAreMadeSoundOnLoading) {
  JCharacterManager& manager = Jellies::CharacterManager();
  Realm& outdoors = Jellies::CurrentRealm();
  // Going to the inside realm and back makes the characters outdoors load from the changed
  // records.
  manager.UpdateLoadedCharactersForRealm(Jellies::CurrentWorld().InsideRealm());
  manager.Characters[0].HorizontalDirection = -7.8f;
  manager.Characters[1].HorizontalDirection = NAN;
  manager.Characters[2].Position = {NAN, INFINITY};
  manager.Setup();
  manager.UpdateLoadedCharactersForRealm(outdoors);

  // A facing that is a number but no direction is reported and kept.
  EXPECT_EQ(Character(0).Facing(), -7);
  EXPECT_THAT(State().log, Contains("Invalid horizontaldirection value -7"));
  EXPECT_EQ(Character(1).Facing(), 1);
  EXPECT_EQ(Character(2).Position(), Vector2(2, 0));
  EXPECT_EQ(manager.GetCharacterController(JCharacterId::NONE), nullptr);
  EXPECT_EQ(manager.GetCharacter(JCharacterId::NONE), nullptr);
}

// Only the whole part of the saved facing counts, and none at all means a ladder.
TEST_F(Characters, FaceAsTheirRecordsSay) {
  JCharacterManager& manager = Jellies::CharacterManager();
  Realm& outdoors = Jellies::CurrentRealm();
  // The fraction is cut off towards zero: 1.9 gives 1 and -1.2 gives -1, but 0.6 and -0.9 both
  // give 0, which means facing away and climbing.
  for (const auto& [saved, facing, state] : {std::tuple{1.9f, HorizontalDirection::Right, Normal},
                                             {-1.2f, HorizontalDirection::Left, Normal},
                                             {0.6f, HorizontalDirection::Back, ClimbingObject},
                                             {-0.9f, HorizontalDirection::Back, ClimbingObject}}) {
    manager.UpdateLoadedCharactersForRealm(Jellies::CurrentWorld().InsideRealm());
    manager.Characters[0].HorizontalDirection = saved;
    manager.UpdateLoadedCharactersForRealm(outdoors);
    EXPECT_EQ(Character(0).CurrentHorizontalDirection(), facing) << saved;
    EXPECT_EQ(Character(0).State(), state) << saved;
  }
  EXPECT_THAT(State().log, IsEmpty());
}

// A world that opens with a character facing away turns it to the right.
TEST_F(Characters, TurnRightWhenTheWorldOpensWithThemFacingAway) {
  Jellies::CharacterManager().Characters[1].HorizontalDirection = 0;
  Close();
  OpenWorld();
  EXPECT_EQ(Character(1).CurrentHorizontalDirection(), HorizontalDirection::Right);
  // The record is corrected along with the character. Loading a realm, as in the test before,
  // keeps a facing of 0 instead.
  EXPECT_EQ(Jellies::CharacterManager().Characters[1].HorizontalDirection, 1);
}

TEST_F(Characters, ThePortraitsComeInStandingStraight) {
  // As if the bar had been closed under a finger that rocked them.
  for (CharacterBarButton* button : Jellies::GuiManager().CharacterBar->BarButtons)
    button->Object().SetRotation(Euler(0, 180, 20));
  Do("tap @CharacterBarToggle; wait 0.4");
  for (CharacterBarButton* button : Jellies::GuiManager().CharacterBar->BarButtons)
    EXPECT_LT(AngleBetween(button->Object().Rotation(), Euler(0, 180, 0)), 0.01f) << static_cast<int>(button->Chracter);
}

TEST_F(Characters, TheBarSelectsNobodyWhoIsInNeitherRealm) {
  // Realm 7 is neither outdoors nor inside. The characters are loaded again while the bar is open,
  // so its first button stands for someone who is not there, and the tap must leave the game in
  // NormalMode.
  Jellies::CharacterManager().Characters[0].CurrentRealm = 7;
  Do("tap @CharacterBarToggle; wait 1");
  Jellies::CharacterManager().UpdateLoadedCharactersForRealm(Jellies::CurrentRealm());
  Do("tap @CharacterButton; wait 3");
  EXPECT_EQ(State().mode, "NormalMode");
}

TEST_F(Characters, ATrailGoesWithItsCharacter) {
  Course({"  tt",  //
          "P tt",  //
          ""});
  Press("Right");
  RunUntil(Teleporting);
  // The four transport cells form a ring, which keeps the character travelling and its trail in
  // being until it is moved to another realm.
  Run(1);
  ASSERT_THAT(Driver::Find("TeleportTrail"), Not(IsEmpty()));
  Hero().MoveToRealm(World::InsideRealmId);
  Jellies::CharacterManager().UpdateLoadedCharactersForRealm(Jellies::CurrentRealm());
  Do("frames 2");
  EXPECT_THAT(Driver::Find("TeleportTrail"), IsEmpty());
}

// All round the place where the characters start.
void FillYardAtRandom(const std::function<void(JellyType, float, float)>& paint) {
  for (int y = -1; y <= 12; ++y) {
    for (int x = -16; x <= 16; ++x) {
      const Vector2 cell(x, y);
      // Leaves the starting place open, 7 cells wide and 3 high. Of the other 441 cells about 97
      // are painted, at a chance of 0.22 each.
      if (std::abs(x) <= 3 && y >= 0 && y <= 2) continue;
      if (Random::Value() < 0.22f) paint(static_cast<JellyType>(Random::Range(1, 16)), cell.x, cell.y);
    }
  }
}

TEST_F(Characters, TenMinutesOfRandomSteeringNeverLoseOrTrapAnyone) {
  FillYardAtRandom(Paint);
  for (const JObjectType type : {JObjectType::Ladder, JObjectType::BeanStalk, JObjectType::Rock, JObjectType::Bed,
                                 JObjectType::MovingObject, JObjectType::MovingObject, JObjectType::Apple}) {
    // Objects go 4 or more cells to the left or right, clear of the starting place.
    Place(type, Random::Pick(std::array{-1.f, 1.f}) * std::floor(Random::Range(4.f, 14.f)),
          std::floor(Random::Range(0.f, 4.f)));
  }
  View().SetTargetZoomLevel(GameCamera::zoomedOut);

  std::array<CharacterActionType, 3> held{};
  std::array<int, 3> framesInJelly{};
  for (int frame = 0; frame < 10 * 60 * 60; ++frame) {
    // Once in 3600 frames, a minute at 60 frames a second, the yard changes under the characters:
    // a chosen cell is painted or emptied with equal chance.
    if (frame % 3600 == 3599)
      FillYardAtRandom(
          [](JellyType type, float x, float y) { Random::Value() < 0.5f ? Paint(type, x, y) : void(Remove(x, y)); });
    for (int id = 0; id < 3; ++id) {
      JCharacterController& character = Character(id);
      // A chance of 0.03 a frame changes a character's action about every 33 frames, roughly half
      // a second, so actions last long enough to lead somewhere.
      if (Random::Value() < 0.03f) held[id] = static_cast<CharacterActionType>(Random::Range(0, 4));
      const bool ability = held[id] == CharacterActionType::Jump;
      character.PerformAction({ability ? character.AvailableContextualActionType() : held[id]});
      statesSeen.insert(character.State());

      const Rect body = character.GetCrouchBounds();
      ASSERT_TRUE(IsFinite(character.Position()) && CollisionSystem::IsBoundsWithinWorldBounds(body)) << frame;
      // Travelling through a transport means being inside jelly, so that is left out. The middle
      // of the crouching body is tested, as a body that merely touches a jelly is not trapped.
      const bool inJelly =
          !character.IsTeleporting() && Jellies::CollisionSystem().HitTest(body.Center(), CollisionLayer::Jellies);
      framesInJelly[id] = inJelly ? framesInJelly[id] + 1 : 0;
      // Being caught for up to four frames in a row is allowed, since a jelly painted over someone
      // takes a few frames to break.
      ASSERT_LT(framesInJelly[id], 5) << frame;
      // Brings back whoever leaves the yard, so that all three go on meeting its jellies and
      // objects.
      if (!character.IsTeleporting() && (std::abs(body.x) > 18 || body.y > 14)) character.SetPosition({0, 0});
    }
    Game().Frame(Engine::Drawing::None);
  }
  // Guards the test itself: unless eleven different states came up, the random steering has not
  // tried enough.
  EXPECT_EQ(statesSeen.size(), 11);
  EXPECT_EQ(JelliesOnLoan(), 0);
  EXPECT_THAT(State().log, IsEmpty());
}

}  // namespace
}  // namespace kelmo
