/*
 * Plays through a world to check what may share a place in a realm and what gives way: objects,
 * jellies, characters and the two halves of a door. The helpers of WorldPlay place things, let
 * time pass and read back the result. The later tests follow spawn orders, which stay with the
 * order manager until they succeed, so its count shows what is still waiting.
 */
#include "framework/orders/order_manager.h"
#include "framework/persistence/data_manager.h"
#include "support/world_play.h"
#include "world/model/section_default.h"

namespace kelmo {
namespace {

using enum JObjectType;
using testing::ElementsAre;
using testing::IsEmpty;
using Behaviour = JObjectBlueprint::CollisionBehaviour;

class RealmTest : public WorldPlay {
 protected:
  // Takes the first blueprint with this behaviour, so the tests do not hang on one particular
  // object. At least one such blueprint must exist, as the search result is dereferenced directly.
  static JObjectType AnyThatIs(Behaviour behaviour) {
    const auto all = Jellies::JObjects().GetAllBlueprints();
    return (*std::ranges::find(all, behaviour, &JObjectBlueprint::ColliderBehaviour))->Type;
  }
  static OrderManager& Orders() { return Jellies::CurrentWorld().OrderManager(); }
};

TEST_F(RealmTest, ObjectsAndJelliesReplaceEachOther) {
  Place(Flower, 5, -1);
  EXPECT_FALSE(At(5, -1));
  Place(Radio, 5, -1);
  EXPECT_THAT(ObjectsNear(5, -1), ElementsAre(Radio));
  Paint(JellyType::Red, 5, -1);
  EXPECT_THAT(ObjectsNear(5, -1), IsEmpty());
}

// As in the ponds of a premade world.
TEST_F(RealmTest, AFishInWaterMakesWayForAnotherKindPaintedOrDroppedThere) {
  for (const auto& change : std::vector<std::function<void()>>{
           [] { Paint(JellyType::Red, 5, 0); },
           [] {
             Grid().DropJellyAtPosition(Jelly(JellyType::Yellow), {5, 0}, JellyAnimationFlag::NONE, false);
           }}) {
    // The section has to be on disk before the world opens. Each round writes it afresh, because
    // the change before it has removed the fish.
    Close();
    SectionRecord section = DefaultSection(true, {0, 0});
    section.cells[5] = Jelly(JellyType::Water).DataAsInt64();
    section.objects = {{Fish, {5, 0}}};
    DataManager::SaveSection(1, 1, section);
    OpenWorld();
    // Without the fish here at the start, the check for an empty place below would pass for
    // nothing.
    ASSERT_THAT(ObjectsNear(5, 0), ElementsAre(Fish));
    change();
    EXPECT_NE(At(5, 0), Jelly(JellyType::Water));
    EXPECT_THAT(ObjectsNear(5, 0), IsEmpty());
  }
}

TEST_F(RealmTest, ABlockingObjectIsRefusedOnACharacterAndAnyOutsideTheWorld) {
  Place(AnyThatIs(Behaviour::Blocking), 0, 0);
  EXPECT_THAT(ObjectsNear(0, 0), IsEmpty());
  Place(Flower, 1024, 0);
  EXPECT_THAT(ObjectsNear(1024, 0), IsEmpty());
  // Both refusals are silent, unlike a failing spawn order, which logs an error.
  EXPECT_THAT(State().log, IsEmpty());
}

TEST_F(RealmTest, ADoorComesAndGoesWithItsTwin) {
  const Realm& inside = Jellies::CurrentWorld().InsideRealm();
  Place(Door, 4, 0);
  EXPECT_THAT(ObjectsNear(4, 0, inside), ElementsAre(Door));

  // The twin is only on disk now.
  OpenWorld();
  // The door was placed at height 0 but is also hit at 1.5, in the row above.
  EXPECT_TRUE(Jellies::CurrentRealm().DeleteObjectsAtPosition({4.5f, 1.5f}));
  // The inside realm is asked for again, since the reference above was taken before the world was
  // reopened.
  EXPECT_THAT(ObjectsNear(4, 0, Jellies::CurrentWorld().InsideRealm()), IsEmpty());
}

TEST_F(RealmTest, ADoorPlacedInsideClearsTheWayForItsTwinOutside) {
  const Realm& outside = Jellies::CurrentWorld().OutdoorRealm();
  Place(Tree2, 4, -1);
  Jellies::Instance()->SwitchRealm();
  Do("wait 3");
  ASSERT_EQ(State().realm, World::InsideRealmId);
  Place(Door, 4, 0);
  // The tree stood a cell below the door, so more than the door's own cell is cleared.
  EXPECT_THAT(ObjectsNear(4, -1, outside), IsEmpty());
  EXPECT_THAT(ObjectsNear(4, 0, outside), ElementsAre(Door));
}

TEST_F(RealmTest, ACollectedObjectComesBackOnceTheCharacterHasLeft) {
  const JObjectType treat = AnyThatIs(Behaviour::Collectible);
  Place(treat, 2, 0);
  Do("wait 5.5");
  EXPECT_THAT(ObjectsNear(2, 0), IsEmpty());
  // The order to bring the object back is held while the character stands there, and is gone once
  // it has succeeded.
  EXPECT_EQ(Orders().Count(), 1);

  Character(2).SetPosition({6, 0.1f});
  Do("frames 2");
  EXPECT_THAT(ObjectsNear(2, 0), ElementsAre(treat));
  EXPECT_EQ(Orders().Count(), 0);
}

TEST_F(RealmTest, AnOrderThatFailsUnforeseenIsTriedEveryFrameAndOnesForTheOtherRealmOrAnUnknownTypeWait) {
  Orders().PlaceOrder<SpawnObjectOrder>().Init(JObjectType{500}, 1, {5, 0}, 0);
  Orders().PlaceOrder<SpawnObjectOrder>().Init(Apple, 1, {1026, 0}, 0);
  Orders().PlaceOrder<SpawnObjectOrder>().Init(Apple, 2, {5, 0}, 0);
  Do("frames 10");
  // Ten lines in ten frames come from the Apple at 1026 alone. The other two orders are kept
  // without a try, hence the count of three.
  EXPECT_THAT(State().log,
              testing::ElementsAreArray(std::vector<std::string>(
                  10, "SpawnObjectOrder failed to add object due to unhandled error: OutsideWorldBoundary")));
  EXPECT_EQ(Orders().Count(), 3);
}

}  // namespace
}  // namespace kelmo
