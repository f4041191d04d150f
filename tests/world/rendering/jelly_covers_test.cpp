#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/screen.h"
#include "engine/graphics/texture.h"
#include "support/world_play.h"

namespace kelmo {
namespace {

using enum JellyType;

// The insides of resting jellies promise to paint over the hills and the sky, which are then left out beneath them.
// Two cameras draw the same frame, one leaving out and one not: their pictures must not differ by a single bit.
class JellyCovers : public WorldPlay, public testing::WithParamInterface<float> {
 protected:
  void SetUp() override {
    WorldPlay::SetUp();
    View().SetZoomLevel(GetParam());
    View().SetTargetZoomLevel(GetParam());
    // A solid block, a wall two thick, some see-through water, and a block that is still popping in.
    for (int x = -6; x <= -1; ++x) {
      for (int y = 1; y <= 5; ++y)
        Paint(x == -1 ? Water : Red, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
    }
    for (int y = 1; y <= 6; ++y) {
      for (const float x : {1.5f, 2.5f}) Paint(Brick, x, static_cast<float>(y) + 0.5f);
    }
    for (int x = 4; x <= 6; ++x) Paint(Yellow, static_cast<float>(x) + 0.5f, 3.5f);
    Do("wait 1");
    for (int x = 4; x <= 6; ++x)
      Grid().DropJellyAtPosition(Jelly(Yellow), {static_cast<float>(x) + 0.5f, 4.5f}, JellyAnimationFlag::APPEAR_AS_NEW,
                                 true);

    Camera& main = *Camera::Main();
    for (Camera*& twin : twins_) {
      twin = &SceneObject::Create("Twin").Add<Camera>();
      twin->SetEnabled(false);
      twin->target = std::make_shared<RenderTarget>(Screen::Width(), Screen::Height());
    }
    main.PostRender.Subscribe(*twins_[0], [this, &main] {
      for (Camera* twin : twins_) {
        twin->Object().SetPosition(main.Object().Position());
        twin->SetProjection(main.Projection());
        twin->layerMask = main.layerMask;
        twin->clearColor = main.clearColor;
        Graphics::LeaveOutCovered(twin == twins_[0] && firstLeavesOut_);
        twin->Render();
      }
      Graphics::LeaveOutCovered(true);
    });
  }

  std::array<Camera*, 2> twins_{};
  bool firstLeavesOut_ = true;
};

TEST_P(JellyCovers, LeaveNoPixelOfWhatTheyHideDifferent) {
  for (const Vector2& place : {Vector2(0, 3), Vector2(0.37f, 2.71f), Vector2(-3.2f, 1.15f), Vector2(2.9f, 4.4f)}) {
    View().SetCurrentPosition(place);
    for (int frame = 0; frame < 3; ++frame) {
      Do("frames 1");
      const Image leftOut = twins_[0]->target->ReadPixels();
      const Image whole = twins_[1]->target->ReadPixels();
      ASSERT_TRUE(std::ranges::equal(leftOut.Pixels(), whole.Pixels()))
          << "at " << place.x << ", " << place.y << " in frame " << frame;
    }
  }
}

// Or else the pictures would be alike for nothing.
TEST_P(JellyCovers, CutTheBackgroundIntoMoreDraws) {
  Do("wait 1");
  const int leftOut = Graphics::DrawCallCount();
  firstLeavesOut_ = false;
  Do("frames 1");
  EXPECT_LT(Graphics::DrawCallCount(), leftOut);
}

INSTANTIATE_TEST_SUITE_P(BothZooms, JellyCovers, testing::Values(GameCamera::zoomedIn, GameCamera::zoomedOut));

}  // namespace
}  // namespace kelmo
