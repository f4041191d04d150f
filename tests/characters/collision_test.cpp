/*
 * Drives unit boxes into the collision code. Two tests call the direction rule and a compound
 * collider directly; the others lay jellies, boards or apples in a world and work through the
 * shared collision system. Push has the box registered for a single Update, after which a test
 * reads the outcome from the box's position and the contacts it noted. TearDown then checks that
 * no jelly is still on loan.
 */
#include "characters/collision/collision_system.h"
#include "characters/collision/compound_collider.h"
#include "characters/objects/moving_platform.h"
#include "support/world_play.h"
#include "world/model/realm.h"

namespace kelmo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A unit box that notes what it runs into.
struct Box : IColliderOwner {
  explicit Box(Vector2 position)
      : collider(*this, position, {0, 0, 1, 1}, CollisionLayer::Characters,
                 CollisionLayerMask::CharacterCollisionUpdateLayerMask) {}

  ICollider& Collider() override { return collider; }
  void OnCollide(IColliderOwner& /*owner*/, Vector2 direction) override { contacts.push_back(direction); }

  PrimitiveCollider collider;
  std::vector<Vector2> contacts;
};

TEST(Collider, AOneWayFaceCountsOnlyAgainstItsOwnDirection) {
  using enum CollisionDirection;
  const struct {
    CollisionDirection set;
    Vector2 motion;
    bool counts;
  } cases[] = {{All, {0, 0}, true},   {Down, {0, 0}, false},     {Down, {1, 0}, false},
               {Down, {0, -1}, true}, {Up | Down, {0, 1}, true}, {Undirectional, {0, 0}, true}};
  for (const auto& [set, motion, counts] : cases) {
    EXPECT_EQ(CollisionDirectionExtensions::IsValidForDirection(set, motion), counts) << static_cast<int>(set);
  }
}

TEST(Collider, AGroupMovesItsMembersAndFindsThemByPlace) {
  Box group({});
  Box low({3, 4});
  Box high({4, 5});
  CompoundCollider compound(group, std::array<IColliderOwner*, 2>{&low, &high});
  EXPECT_EQ(compound.Bounds(), (Rect{3, 4, 2, 2}));

  compound.SetPosition({10, 10});
  EXPECT_EQ(high.collider.Position(), Vector2(11, 11));
  EXPECT_EQ(high.collider.Layer(), CollisionLayer::None);
  // The point (1, 1) is where the two boxes touch, and it belongs to high; (1.5, 0.5) lies inside
  // the bounds but right of low and under high, so no member has it.
  EXPECT_EQ(compound.ColliderOwnerAtLocalPosition({1, 1}), &high);
  EXPECT_EQ(compound.ColliderOwnerAtLocalPosition({1.5f, 0.5f}), nullptr);
}

class Collisions : public WorldPlay {
 protected:
  // One pass of the solver, with a box that wants to go this far.
  static void Push(Box& box, Vector2 way) {
    box.collider.Active = true;
    box.collider.Velocity = way * 60.f;
    Jellies::CollisionSystem().AddCharacterCollider(box.collider);
    Jellies::CollisionSystem().Update();
    // The box is a local of the test, so it has to leave the shared system before the test
    // returns.
    Jellies::CollisionSystem().RemoveCharacterCollider(box.collider);
  }

  void TearDown() override { EXPECT_EQ(JelliesOnLoan(), 0); }
};

TEST_F(Collisions, AMoverRestsJustClearOfWhatStopsIt) {
  Paint(JellyType::Water, 11, 5);
  Paint(JellyType::Red, 13, 5);
  Box box({10, 5});
  Push(box, {3, 0});
  // The water is passed without a contact; the red jelly begins at 13 and the box is 1 wide, so it
  // stops at 12 less a small gap.
  EXPECT_NEAR(box.collider.Position().x, 12 - 1e-4f, 1e-5f);
  EXPECT_THAT(box.contacts, ElementsAre(Vector2(1, 0)));
}

TEST_F(Collisions, NoPassGoesFurtherThanTenSteps) {
  Box box({10, 20});
  Push(box, {0, -4.8f});
  // Of the 4.8 asked for, 4 are covered, so a step is 0.4.
  EXPECT_NEAR(box.collider.Position().y, 16, 1e-4f);
}

TEST_F(Collisions, ADeepOverlapIsPassedThroughRatherThanPushedOut) {
  Paint(JellyType::Red, 10, 5);
  Box box({9.5f, 5});
  Push(box, {0.1f, 0});
  EXPECT_FLOAT_EQ(box.collider.Position().x, 9.6f);
}

TEST_F(Collisions, ABoardCarriesOnlyWhatCameFromAbove) {
  const Rect board = Place(JObjectType::MovingObject, 10, 5)->GetMovingPlatform()->Collider().Bounds();
  EXPECT_FALSE(Jellies::CollisionSystem().HitTest(board, CollisionLayer::MovingPlatforms));

  // A box may start slightly below the top and still be carried: 0.005 is let through as being
  // above, 0.02 is not.
  for (const auto& [above, stopped] : {std::pair{0.2f, true}, {-0.005f, true}, {-0.02f, false}}) {
    Box box({board.x, board.YMax() + above});
    Push(box, {0, -0.3f});
    EXPECT_EQ(box.collider.Position().y > board.YMax(), stopped) << above;
  }
  // The top of the box starts 0.1 below the board, so the move of 1 takes it up through the board.
  Box jumper({board.x, board.y - 1.1f});
  Push(jumper, {0, 1});
  EXPECT_THAT(jumper.contacts, IsEmpty());
}

TEST_F(Collisions, AVisitorMayRemoveWhatItVisits) {
  for (const float x : {10.f, 11.f, 12.f}) Place(JObjectType::Apple, x, 5);
  int visits = 0;
  Jellies::CollisionSystem().VisitCollidersWithinRect({10, 5, 3, 1}, CollisionLayer::CollectibleObjects,
                                                      [&](ICollider& apple) {
                                                        Jellies::CollisionSystem().RemoveObjectCollider(apple);
                                                        ++visits;
                                                      });
  EXPECT_EQ(visits, 3);
}

}  // namespace
}  // namespace kelmo
