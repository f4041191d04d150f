/*
 * Places objects on an empty lawn, works them with scripted touches or direct calls, lets game
 * time pass and checks the realm, the sounds and the log. Reading State() also empties its log and
 * sounds, so a test calls it once to discard what came before and again to see what its own steps
 * caused. One parameterised test takes each object type through its whole life, and the others
 * cover single behaviours. The Platform tests build on the same lawn with a moving object already
 * placed.
 */
#include <fmt/format.h>

#include "characters/collision/collision_system.h"
#include "characters/objects/jobject_view.h"
#include "characters/objects/kinds/explosives.h"
#include "characters/objects/kinds/wobble_objects.h"
#include "characters/objects/moving_platform.h"
#include "content/objects/object_blueprints.h"
#include "engine/animation/animator.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/time.h"
#include "interface/gui/gui_manager.h"
#include "interface/inventory/inventory_item.h"
#include "interface/inventory/inventory_manager.h"
#include "support/character_play.h"
#include "world/audio/music_manager.h"
#include "world/audio/sounds.h"
#include "world/camera/fade_quad.h"
#include "world/jelly/magic_manager.h"
#include "world/model/realm.h"
#include "world/rendering/render_layer.h"

namespace kelmo {
namespace {

using enum JObjectType;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// On an empty lawn, with x = 40 to 51 and y = 0 to 5 in view.
class Objects : public CharacterPlay {
 protected:
  // Walking distances and Where() count from originX, while Place, ObjectAt and the cells in
  // scripts use world coordinates. Where().x of 3.5 is therefore world x 43.5.
  void SetUp() override {
    CharacterPlay::SetUp();
    originX = 40;
    View().SetCurrentPosition({45, 2});
    Do("frames 3");
  }

  // A test that expects log entries has to read them with State() itself, or it fails here.
  void TearDown() override { EXPECT_THAT(State().log, IsEmpty()); }

  // Looks at the middle of the cell, hence the added halves. Gives null when nothing is there, and
  // the last object reported when there are several.
  static JellyObject* ObjectAt(float x, float y) {
    JellyObject* found = nullptr;
    Jellies::CollisionSystem().GridObjectsAtPosition({x + 0.5f, y + 0.5f}, CollisionLayerMask::AllObjectsMask,
                                                     [&](JellyObject& object) { found = &object; });
    return found;
  }

  // The default realm is looked up afresh at each call, so after a change of realm this reports on
  // the new one.
  static std::vector<JObjectType> OnTheLawn(const Realm& realm = Jellies::CurrentRealm()) {
    return ObjectsNear(45, 0, realm);
  }
};

class EveryObject : public Objects, public testing::WithParamInterface<int> {};
// Range leaves out its end, so one is added to take in the last type.
INSTANTIATE_TEST_SUITE_P(, EveryObject, testing::Range(1, kJObjectTypeCount + 1),
                         [](const auto& test) { return ToString(JObjectType{test.param}); });

TEST_P(EveryObject, IsTakenOutTappedChargedMovedSavedAndDeleted) {
  const JObjectType type{GetParam()};
  const JObjectBlueprint& blueprint = ObjectBlueprint(type);
  Jellies::InventoryManager().AddItem(&blueprint);
  Do("tap @InventoryToggle; wait 0.7");
  // Opens one tab after another until an item named after the type shows up. The loop has no other
  // end, so it relies on AddItem having put the type on one of the tabs.
  for (int tab = 1; Driver::Find(ToString(type)).empty(); ++tab) Do(fmt::format("tap @InventoryTab/{}; wait 0.6", tab));
  Do(fmt::format("drag @{} cell:41,0; wait 0.5; tap @InventoryToggle; wait 0.5", ToString(type)));
  ASSERT_THAT(OnTheLawn(), ElementsAre(type));
  JellyObject* object = ObjectAt(41, 0);
  ASSERT_EQ(object->GridPosition(), Vector2i(41, 0));

  // A platform's board takes the finger from what is behind it.
  const auto waitForBoardToLeave = [&](float x) {
    while (Jellies::CollisionSystem().SphereMovingPlatformsAtPosition({x + 0.5f, 0.5f})) Do("wait 0.5");
  };

  // A tap or magic would take these away, or the camera with them: they have tests of their own.
  if (type != Door && type != Bomb && type != Fireworks) {
    // Discards earlier sounds, so that the check after the tap hears only what the tap caused.
    State();
    Do("tap cell:41,0; frames 6");
    EXPECT_THAT(State().sounds, Contains("objects/" + ToString(type)));
    EXPECT_EQ(object->State.ToggleOn, object->CurrentView()->Toggle);
    // Magic beside the object, tapped further down, must trigger it just as a finger does. The
    // sounds were emptied by the check above, so the second check needs a new one.
    Paint(JellyType::Magic, 40, 0);
    Do("wait 1.3");
    waitForBoardToLeave(40);
    Do("tap cell:40,0; wait 1.5");
    EXPECT_THAT(State().sounds, Contains("objects/" + ToString(type)));
    Do("tap cell:41,0; wait 0.6");
  }
  // Whatever the taps and the magic left is noted here, to be compared once the world has been
  // opened again.
  const bool on = object->State.ToggleOn;

  waitForBoardToLeave(41);
  Do("drag cell:41,0 cell:46,1; wait 0.5");
  OpenWorld();
  // The object is looked up again, since the reopened world holds a new one and the old pointer
  // must not be used.
  object = ObjectAt(46, 1);
  ASSERT_THAT(OnTheLawn(), ElementsAre(type));
  ASSERT_NE(object, nullptr);
  // A radio comes back with ToggleOn unset whatever it was before, and the other types keep their
  // state.
  EXPECT_EQ(object->State.ToggleOn, on && type != Radio);

  // A tap on a door leads inside, so it is removed with the delete tool. For the rest, two quick
  // taps are enough.
  if (type == Door) {
    Do("tap @DeleteTool; wait 0.7; tap cell:46,1; wait 1");
  } else {
    Do("tap cell:46,1; frames 4; tap cell:46,1; wait 0.3");
  }
  EXPECT_THAT(OnTheLawn(), IsEmpty());
  // Placing a door also puts one in the inside realm, and that one has to go with it.
  EXPECT_THAT(OnTheLawn(Jellies::CurrentWorld().InsideRealm()), IsEmpty());
}

TEST_F(Objects, OneThatIsInTheAirWhenTheGameClosesIsSaved) {
  Place(Lamp, 42, 0);
  // The finger is never lifted, so the lamp is still being carried when the world is opened again.
  Do("wait 0.5; down 0 cell:42,0; frames 2; move 0 cell:47,2 20");
  OpenWorld();
  EXPECT_NE(ObjectAt(47, 2), nullptr);
}

TEST_F(Objects, OneThatIsSnappingCannotBePickedUp) {
  const auto lamp = Place(Lamp, 42, 0);
  // The last move has no frame count and jumps seven cells, so the lamp is still on its way when
  // the finger lifts.
  Do("wait 0.5; down 0 cell:42,0; frames 2; move 0 cell:43,0 8; move 0 cell:50,0; up 0; frames 2");
  ASSERT_TRUE(lamp->CurrentView()->IsMovingIntoPosition());
  EXPECT_FALSE(lamp->CurrentView()->Input.CanAcceptPanAt(lamp->GetGridBounds().Center()));
  Do("wait 1");
  EXPECT_EQ(ObjectAt(50, 0), lamp.get());
}

TEST_F(Objects, ABlueprintWithoutAViewIsRefused) {
  const JObjectBlueprint bare;
  JellyObject object;
  EXPECT_FALSE(object.SetBlueprint(&bare));
  EXPECT_FALSE(object.SetBlueprint(nullptr));
  EXPECT_EQ(State().log.size(), 2);
}

TEST_F(Objects, ASecondBlueprintOfOneTypeIsIgnored) {
  JObjectBlueprint second;
  second.Type = Bomb;
  JObjectHub hub;
  // The second Bomb blueprint loses to the one already known. The Door entry is the known
  // blueprint itself and raises no complaint, which is why a single log entry is expected.
  hub.PrepopulatedObjects = {&second, &ObjectBlueprint(Door)};
  EXPECT_EQ(hub.BlueprintForType(Bomb), &ObjectBlueprint(Bomb));
  EXPECT_EQ(hub.BlueprintForType(Door), &ObjectBlueprint(Door));
  EXPECT_EQ(State().log.size(), 1);
}

TEST_F(Objects, ADoorMakesARoomAndCarriesWhoeverStandsInIt) {
  Course({"P", ""});
  Place(Door, 43, 0);
  EXPECT_THAT(OnTheLawn(Jellies::CurrentWorld().InsideRealm()), ElementsAre(Door));
  EXPECT_THAT(Driver::Find("DoorPopup"), IsEmpty());
  WalkRightTo(3.1f);
  Do("tap @DoorPopup; wait 3");
  EXPECT_EQ(State().realm, World::InsideRealmId);
  EXPECT_EQ(State().characters.size(), 1);
  EXPECT_NEAR(Where().x, 3.5f, 0.01f);
  // The room around a door at x = 43 is empty from 41 to 45, with walls at 40 and 46, a floor at
  // -1 and a ceiling at 4.
  EXPECT_TRUE(!At(41, 0) && !At(45, 3) && At(40, 0) && At(46, 0) && At(43, 4) && At(43, -1));

  // The bar finds Mirlo outside and Pimbo inside again; then Pimbo comes out.
  Do("tap @CharacterBarToggle; wait 1; tap @CharacterButton/2; wait 3");
  EXPECT_EQ(Jellies::GuiManager().GetSelectedCharacter(), &Character(1));
  EXPECT_TRUE(Character(1).IsVisible());
  Do("tap @CharacterBarToggle; wait 1; tap @CharacterButton/1; wait 3; tap @DoorPopup; wait 3");
  EXPECT_EQ(State().realm, World::OutdoorRealmId);
  EXPECT_EQ(State().characters.size(), 3);
  Hold("Right", 1);
  EXPECT_GT(Where().x, 5);
}

TEST_F(Objects, BombsSetEachOtherOff) {
  for (const float x : {42.f, 43.f}) Place(Bomb, x, 0);
  Place(Flower, 44, 0);
  Place(Cactus, 45, 0);
  // The first bomb is still whole 1.8 seconds after the tap and gone by 2.2. It lights its
  // neighbour instead of deleting it, and that one goes within the next half second.
  Do("wait 0.5; tap cell:42,0; wait 1.8");
  EXPECT_EQ(OnTheLawn().size(), 4);
  Do("wait 0.4");
  EXPECT_THAT(OnTheLawn(), ElementsAre(Bomb, Flower, Cactus));
  Do("wait 0.5");
  EXPECT_THAT(OnTheLawn(), ElementsAre(Cactus));
  // Each blast clears one cell to either side. The bombs at 42 and 43 together dig out 41 to 44 in
  // the top row, leave 40 and 45 standing and do not reach the row below. The cactus at 45
  // survives for the same reason.
  EXPECT_TRUE(At(40, -1) && !At(41, -1) && !At(44, -1) && At(45, -1) && At(42, -2));
}

TEST_F(Objects, AFireworkBurstsAtACeilingAndCanBeLitAgain) {
  Place(Fireworks, 44, 0);
  for (int x = 42; x <= 46; ++x) Paint(JellyType::Red, static_cast<float>(x), 3);
  Paint(JellyType::Red, 45, 6);
  Do("wait 0.5; tap cell:44,0; wait 2.6");
  // The burst at the ceiling takes out 43 to 45 and leaves both ends, 42 and 46. The second rocket
  // then flies through that hole and reaches the block at height 6.
  EXPECT_TRUE(At(42, 3) && !At(43, 3) && !At(45, 3) && At(46, 3) && At(45, 6));
  Do("tap cell:44,0; wait 2.6");
  EXPECT_FALSE(At(45, 6));
  EXPECT_THAT(OnTheLawn(), ElementsAre(Fireworks));
}

TEST_F(Objects, MagicLightsBombsAndFireworksButOpensNoDoor) {
  for (const float x : {41.f, 42.f, 43.f, 44.f, 45.f, 46.f, 47.f, 48.f, 49.f}) Paint(JellyType::Magic, x, -1);
  Place(Door, 41, 0);
  Place(Bomb, 45, 0);
  Place(Fireworks, 49, 0);
  Paint(JellyType::Red, 49, 3);
  Do("wait 0.5");
  // The magic starts under the bomb and spreads along the row both ways, to the door at 41 and the
  // fireworks at 49.
  Jellies::MagicManager().StartMagic({45, -1});
  Do("wait 1.2");
  EXPECT_THAT(OnTheLawn(), ElementsAre(Door, Fireworks)) << "magic burns quicker than a tap";
  Do("wait 2.5");
  EXPECT_FALSE(At(49, 3));
  EXPECT_EQ(State().realm, World::OutdoorRealmId);
}

TEST_F(Objects, AFuseThatRunsOutAsTheRealmChangesBlastsNothingInTheOtherOne) {
  // One for each of the frames around the change.
  for (int frame = -3; frame < 3; ++frame) {
    // Six fireworks stand at x = 40, 42 and so on up to 50. Their fuses end from three frames
    // before the fade-out is over to two frames after it, so that some run out on either side of
    // the change.
    const auto firework = Place(Fireworks, static_cast<float>(46 + 2 * frame), 2);
    const float fuse = FadeQuad::Instance()->FadeOutDuration() + static_cast<float>(frame) / 60;
    static_cast<FireworkObject*>(firework->CurrentView())->Explode(fuse, 1);
  }
  Jellies::Instance()->SwitchRealm();
  Do("wait 3");
  ASSERT_EQ(State().realm, World::InsideRealmId);
  // The whole row at the fireworks' height must still be solid in the inside realm.
  for (int x = 40; x < 52; ++x) EXPECT_TRUE(At(static_cast<float>(x), 2)) << x;
}

TEST_F(Objects, ATapOnADoorLooksInsideAndBackComesOutOnceHoweverOftenItIsPressed) {
  Place(Door, 43, 0);
  Do("wait 0.5; tap cell:43,0; wait 0.3; key escape; wait 3");
  EXPECT_EQ(State().realm, World::InsideRealmId) << "back is not heard on the way in";
  EXPECT_THAT(State().characters, IsEmpty());

  // Back is pressed three times within half a second, yet it must lead out just once and not on
  // out of the game.
  Do("key escape; wait 0.2; key escape; wait 0.2; key escape; wait 3");
  const GameReport state = State();
  EXPECT_EQ(state.scene, "Game");
  EXPECT_EQ(state.realm, World::OutdoorRealmId);
  EXPECT_NEAR(state.camera->halfWidth, 7, 0.05f);
}

TEST_F(Objects, OneThatHasNoViewIsSimplyDeletedByABlast) {
  Place(Bomb, 42, 0);
  // Without its view this bomb cannot go off, so the ground at 44, which a second blast would have
  // cleared, stays.
  Place(Bomb, 43, 0)->UnloadView();
  Do("wait 0.5; tap cell:42,0; wait 3");
  EXPECT_THAT(OnTheLawn(), IsEmpty());
  EXPECT_TRUE(At(44, -1));
}

TEST_F(Objects, AClipCanPlayTheSoundsThatItsViewListsAndNoOthers) {
  JObjectView& view = *Place(Apple, 42, 0)->CurrentView();
  view.SoundEffects = {&SAEffect::Named("JellyGrab")};
  State();
  for (const char* name : {"TriggerSoundEffect", "TriggerParticleEffect"}) {
    // The list holds one sound, so only index 0 is valid. The indices on either side, and the
    // particle effects, must be ignored without a log entry.
    for (const int index : {-1, 0, 1}) view.TriggerAnimator->EventReached({.name = name, .value = index});
  }
  EXPECT_THAT(State().sounds, ElementsAre("JellyGrab"));
}

TEST_F(Objects, ABlockingOneIsMarkedForADeveloperWhoAsks) {
  Place(Rock, 42, 3);
  Do("wait 2");
  const auto greenAround = [&] {
    const Image shot = Game().Shot();
    const glm::ivec2 centre(View().GetCamera().WorldToScreen(ObjectAt(42, 3)->Center()));
    // Counts pure green pixels along a row 16 wide through the rock's centre. There must be none
    // until the debug drawing is asked for.
    return std::ranges::count_if(std::views::iota(centre.x - 8, centre.x + 8), [&](int x) {
      return shot.At(x, centre.y) == Color32{0, 255, 0, 255};
    });
  };
  EXPECT_EQ(greenAround(), 0);
  Jellies::CollisionSystem().DebugDrawObjects();
  EXPECT_GT(greenAround(), 0);
}

TEST_F(Objects, RadiosInViewPlayTogetherAndSwitchTheMusic) {
  const auto radios = {Place(Radio, 42, 0), Place(Radio, 47, 0)};
  Do("wait 3");
  // The radios are playing here, so the music is all but silent. One tap switches both off and
  // brings the music back, which shows that a set ToggleOn means a silent radio. One placed later
  // takes on the same state.
  EXPECT_LT(Jellies::MusicManager().CurrentSourceVolume(), 0.05f);
  Do("tap cell:42,0; wait 3");
  for (const auto& radio : radios) EXPECT_TRUE(radio->State.ToggleOn);
  EXPECT_GT(Jellies::MusicManager().CurrentSourceVolume(), 0.2f);
  EXPECT_TRUE(Place(Radio, 44, 0)->State.ToggleOn);
}

TEST_F(Objects, ACollectibleComesBack) {
  Course({"P", ""});
  Place(Apple, 42, 0);
  // This walks past the apple at 42, as 4 stands for world x 44.
  WalkRightTo(4);
  Run(1.5f);
  EXPECT_THAT(OnTheLawn(), IsEmpty());
  Run(4);
  EXPECT_THAT(OnTheLawn(), ElementsAre(Apple));
}

TEST_F(Objects, ABedBouncesFromAboveOnly) {
  Course({"P", ""});
  const auto bed = Place(Bed, 42, 0);
  WalkRightTo(4.5f);
  // Walking past the bed must not lift the character. The steps that follow bring it down from a
  // jump, and the wait ends when the bed is squashed below 0.95 of its height.
  EXPECT_LT(peak, 0.01f);
  Hold("Left", 0.05f);
  Hold("Ability", 0.1f);
  RunUntil([&] { return bed->CurrentView()->Object().LocalScale().y < 0.95f; });
  Run(2);
  EXPECT_THAT(State().sounds, Contains("objects/Bed"));
  EXPECT_EQ(bed->CurrentView()->Object().LocalScale().y, 1);
}

TEST_F(Objects, ATappedClockShowsTheTimeClockwise) {
  const auto clock = Place(Clock, 42, 0);
  Do("wait 0.5; tap cell:42,0; wait 3");
  const SceneObject& arm = *static_cast<ClockObject*>(clock->CurrentView())->HoursArm;
  const Vector3 pointing = arm.Rotation() * kUp;
  const Time::TimeOfDay now = Time::LocalTimeOfDay();
  // The hour hand turns half a degree a minute, so 15:30 gives (3 * 60 + 30) / 2 = 105 degrees.
  const float expected = static_cast<float>(now.hour % 12 * 60 + now.minute) / 2;
  // With x before y, atan2 measures clockwise from straight up. The remainder keeps the comparison
  // right across twelve o'clock, where 359.5 against 0.2 is a difference of -0.7 and not 359.3.
  EXPECT_NEAR(std::remainder(glm::degrees(std::atan2(pointing.x, pointing.y)) - expected, 360.f), 0, 1);
}

// With its object on cell (45, 1).
class Platform : public Objects {
 protected:
  void SetUp() override {
    Objects::SetUp();
    object = Place(MovingObject, 45, 1);
    Do("wait 0.5");
  }

  MovingPlatform& Model() const { return *object->GetMovingPlatform(); }
  Vector2 Board() const { return Model().Collider().Bounds().Center(); }
  // Asks the collision system for a platform where the board is now. A board held by a finger is
  // not found.
  bool IsSolid() const { return Jellies::CollisionSystem().SphereMovingPlatformsAtPosition(Board()) != nullptr; }

  // Waits until the board is clear of its object, then lifts it straight up by one. Finger 0 stays
  // down, so the caller decides where the board goes and when it is released.
  void GrabBoard() {
    while (glm::distance(Board(), Vector2(object->Center())) < 0.9f) Do("frames 5");
    Do(fmt::format("down 0 world:{0},{1}; frames 2; move 0 world:{0},{2} 5; frames 2", Board().x, Board().y,
                   Board().y + 1));
    ASSERT_FALSE(IsSolid());
  }

  std::shared_ptr<JellyObject> object;
};

TEST_F(Platform, DraggingTheBoardSetsThePath) {
  // Holding the board uses this layer, and the check at the end makes sure that each use was given
  // back.
  const int users = RenderLayerManager::MovingPlatformLayer.Counter;
  // `away` is the cell of release relative to the object, `path` the stored number expected for
  // it, and `start` where the board then begins. The first case lets go five cells to the left but
  // starts three to the left, at (42.5, 2).
  const struct {
    Vector2i away;
    int path;
    Vector2 start;
  } cases[] = {{{-5, 1}, 15, {-3, 1}}, {{0, 0}, 17, {1, 0}}, {{0, 2}, 8, {0, 2}}, {{2, -1}, 14, {2, -1}}};
  for (const auto& [away, path, start] : cases) {
    GrabBoard();
    Do(fmt::format("move 0 cell:{},{} 10; wait 0.5; up 0", 45 + away.X, 1 + away.Y));
    // First waits for the view to lock and then for it to unlock, because testing for unlocked
    // alone could succeed before the locking has begun.
    RunUntil([&] { return object->CurrentView()->Locked; });
    RunUntil([&] { return !object->CurrentView()->Locked; });
    EXPECT_EQ(object->MovingObjectState.MovementGridPosition, path);
    EXPECT_LT(glm::distance(Model().Collider().Position(), Vector2(45.5f, 1) + start), 0.1f) << path;
    EXPECT_TRUE(IsSolid());
  }
  EXPECT_EQ(RenderLayerManager::MovingPlatformLayer.Counter, users);
}

TEST_F(Platform, ATapHoldsTheBoardForTwoSeconds) {
  while (std::abs(Board().x - 45.5f) < 1.2f) Do("frames 5");
  Do(fmt::format("tap world:{},{}; frames 2", Board().x, Board().y));
  const Vector2 held = Board();
  Do("wait 1.8");
  EXPECT_LT(glm::distance(Board(), held), 0.001f);
  Do("wait 1.5");
  EXPECT_GT(glm::distance(Board(), held), 0.1f);
  EXPECT_EQ(object->MovingObjectState.Timeslot, 3);
}

TEST_F(Platform, CarriesARiderEveryWayAndAcrossASave) {
  object->MovingObjectState.MovementGridPosition = 26;  // Two across and two up.
  // The clone takes the changed path with it and replaces the first object, which is deleted from
  // its old cell below.
  object = object->Clone();
  object->SetGridPosition({45, 3});
  object->SetBlueprint(object->Blueprint());
  Jellies::CurrentRealm().DeleteObjectsAtPosition({45, 1});
  Jellies::CurrentRealm().AddObject(*object, {});
  Do("frames 3");
  Character(0).SetPosition(Board() + Vector2(0, 0.6f));
  Do("wait 0.5");

  for (int day = 0; day < 2; ++day) {
    const float offset = Character(0).Position().x - Board().x;
    // Nine seconds at 60 frames each. The rider is checked in every frame, so even a brief slip
    // off the board is caught.
    for (int frame = 0; frame < 9 * 60; ++frame) {
      Do("frames 1");
      ASSERT_NEAR(Character(0).Position().y, Model().Collider().Bounds().YMax(), 0.02f) << day << " " << frame;
      ASSERT_EQ(Character(0).State(), CharacterState::Normal) << day << " " << frame;
    }
    EXPECT_NEAR(Character(0).Position().x - Board().x, offset, 0.1f);
    // Lets go of the old world's object before the world is opened again. The new one is then
    // fetched from its cell for the second round.
    object.reset();
    OpenWorld();
    object = ObjectAt(45, 3)->shared_from_this();
  }
}

TEST_F(Platform, APathOfNoLengthMovesAsTheUsualOne) {
  object->MovingObjectState.MovementGridPosition = 16;
  const auto damaged = object->Clone();
  EXPECT_THAT(State().log, ElementsAre("cycleDuration is zero!"));
  // The original built its platform before the path was changed, so it still shows the usual
  // movement to compare with.
  EXPECT_EQ(damaged->GetMovingPlatform()->PositionAtCurrentProgress(), Model().PositionAtCurrentProgress());
}

TEST_F(Platform, TheTimeslotFitsAPhotoCodeInAYoungWorld) {
  Jellies::CurrentWorld().PlayTime.SetValue(3);
  Model().UpdateNewExtremePoint({42.5f, 1.5f});
  EXPECT_EQ(object->MovingObjectState.Timeslot, 2);
}

TEST_F(Platform, MovingTheObjectWhileTheBoardIsHeldLeavesNoGhostBoard) {
  GrabBoard();
  // Finger 0 keeps hold of the board while finger 1 moves the object to (44, 2) and lets go first.
  Do("move 0 cell:48,1 5; down 1 cell:45,1; frames 2; move 1 cell:44,2 15; up 1; wait 0.5; up 0; wait 1.5");
  ASSERT_EQ(object->GridPosition(), Vector2i(44, 2));
  ASSERT_TRUE(IsSolid());
  Jellies::CurrentRealm().DeleteObject(*object);
  // The fixture's pointer keeps the deleted object alive, so the board's last place can still be
  // asked for.
  EXPECT_FALSE(IsSolid());
}

TEST_F(Platform, ABoardThatIsHeldWhenItsViewGoesIsPutBack) {
  GrabBoard();
  // The finger is still down here, so it is the unloading itself that must make the board solid
  // again.
  object->UnloadView();
  EXPECT_TRUE(IsSolid());
}

}  // namespace
}  // namespace kelmo
