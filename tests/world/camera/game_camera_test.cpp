/*
 * Drives the world's camera by pans, pushes, zoom and following, lets frames pass, and reads back
 * where the view ended up. Movement is eased, so a call only sets a goal or a speed, and the
 * position is worth checking only after the frames that follow it.
 */
#include "support/world_play.h"

namespace kelmo {
namespace {

using GameCameraTest = WorldPlay;

TEST_F(GameCameraTest, APanGlidesToRestAndStopsAtTheWorldsEdge) {
  View().PanByAmount({1, 0}, 1);
  Do("wait 3");
  EXPECT_NEAR(View().GetCurrentPosition().x, 23.9f, 0.1f);

  View().PanByAmount({500, 500}, 1);
  // A pan far too large is stopped by the edge of the view, not its middle: right side at 1024,
  // top at 128. The glide has to end there too, instead of pressing on against the border.
  Do("frames 5");
  EXPECT_NEAR(View().GetFrustum().XMax(), 1024, 1e-3f);
  EXPECT_NEAR(View().GetFrustum().YMax(), 128, 1e-3f);
  EXPECT_FALSE(View().IsMovingSignificantly());
}

TEST_F(GameCameraTest, ZoomAndPlaceAreRemembered) {
  View().SetCurrentPosition({40, 9});
  View().SetTargetZoomLevel(2);
  Do("frames 2");
  OpenWorld();
  EXPECT_EQ(View().GetCurrentPosition(), Vector2(40, 9));
  EXPECT_FLOAT_EQ(View().GetFrustum().width, 28);

  // The point is (2, 1) from the view's middle. Zoom level 2 halves that to (1, 0.5), and the way
  // back doubles it again.
  const Vector2 inGui = View().PositionToGuiCamera({42, 10});
  EXPECT_LT(glm::distance(inGui, Vector2(1, 0.5f)), 1e-4f);
  EXPECT_LT(glm::distance(View().PositionFromGuiCamera(inGui), Vector2(42, 10)), 1e-4f);

  // The view opens far out, but the eased level starts from the close one: going back to it at once is nearly a jump.
  OpenWorldAtItsStart();
  EXPECT_FLOAT_EQ(View().GetFrustum().width, 28);
  View().SetTargetZoomLevel(1);
  Do("frames 1");
  EXPECT_LT(View().GetFrustum().width, 16);
}

TEST_F(GameCameraTest, OnlyADragAtTheEdgePushesIt) {
  // The push begins between 5.9 and 6 units sideways, and between 2.8 and 2.9 up or down. One
  // frame of it moves the view by 0.1.
  for (auto [point, pushes] :
       {std::pair{Vector2(5.9f, 0), false}, {{0, 2.8f}, false}, {{6, 0}, true}, {{0, -2.9f}, true}}) {
    // Each case starts from the origin and without a leftover glide, so the distance from the
    // origin is this push alone.
    View().SetCurrentPosition({});
    View().StopPan();
    View().PushFor(point);
    Do("frames 1");
    EXPECT_NEAR(glm::length(View().GetCurrentPosition()), pushes ? 0.1f : 0, 1e-5f);
  }
}

TEST_F(GameCameraTest, FindsACharacterFromAfarAndWakesIt) {
  View().SetCurrentPosition({300, 0});
  Do("frames 2");
  EXPECT_FALSE(Character(0).Collider().Active);

  // The offset is added to the character's place, so the view settles one unit above it.
  View().SetFollowedObject(&Character(0), {0, 1});
  Do("wait 2.1");
  EXPECT_LT(glm::distance(View().GetCurrentPosition(), Vector2(-2, 1)), 0.01f);
  EXPECT_TRUE(Character(0).Collider().Active);
}

}  // namespace
}  // namespace kelmo
