/*
 * Checks where controls end up on screens of different shapes. The Notched tests run the game on a
 * wide screen with insets at both sides; the Layout tests place single components on an empty
 * stage, let them act and compare positions with worked values.
 */
#include "engine/graphics/camera.h"
#include "interface/gui/gui_manager.h"
#include "interface/layout/aspect_ratio_mover.h"
#include "interface/layout/gui_positioner.h"
#include "interface/layout/viewport_anchor.h"
#include "support/finger_play.h"
#include "world/jellies.h"

namespace kelmo {
namespace {

// A wide screen that has lost half a unit at each side.
class Notched : public FingerPlay {
 protected:
  static constexpr float kUnit = 110;

  Notched() {
    // 1540 by 720 pixels with 55 lost at each side, which leaves 13 units of the 14.
    options.size = {14 * kUnit, 720};
    options.notch = kUnit / 2;
  }

  static void ExpectInSafeArea(std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
      const std::vector<Vector2> centres = Driver::Find(name);
      EXPECT_THAT(centres, testing::Not(testing::IsEmpty())) << name;
      for (const Vector2& centre : centres) {
        // Measured to the nearer side: a centre 110 pixels in is 55 clear of the notch.
        EXPECT_GE(std::min(centre.x, Screen::Size().x - centre.x), kUnit) << name << " is partly under the notch";
      }
    }
  }
};

TEST_F(Notched, EveryControlKeepsClearAndStillWorks) {
  Own({Brick});
  Do("wait 1");
  ExpectInSafeArea({"HomeButton", "ZoomButton", "PhotoButton", "CharacterBarToggle", "PaintTool", "InventoryToggle"});
  Do("tap @InventoryToggle; wait 1.5");
  ExpectInSafeArea({"InventoryItem", "InventoryTab"});
  for (const char* button : {"@CharacterBarToggle", "@ZoomButton", "@PhotoButton"})
    EXPECT_NEAR(Driver::Point(button).x, 10 * kUnit, 3) << button << " has stepped aside";
  Do("drag @InventoryItem cell:-4,3; tap world:0,1; wait 1.5");
  ExpectInSafeArea({"Left", "Right"});
  EXPECT_EQ(Built(), Of(Brick, {{-4, 3}}));
}

TEST_F(Notched, TheToolbarReachesBothEdges) {
  Do("wait 1");
  const Image shot = Game().Shot();
  const int row = 30;
  for (const int x : {0, shot.Width() - 1}) {
    // 59 pixels in from either side, just past the notch: 59 for x = 0, and 1480 for x = 1539. The
    // colour there must run on to the edge.
    const int plate = std::abs(x - static_cast<int>(options.notch) - 4);
    EXPECT_EQ(shot.At(x, row), shot.At(plate, row)) << x;
  }
}

TEST_F(Notched, APositionerMovesOffTheEdgeThatItIsNearestOrIsToldOf) {
  const auto place = [](float x, auto&& configure) {
    auto& owner = SceneObject::Create("Thing").Add<Positioner>();
    owner.Object().SetPosition(x * kRight);
    owner.positioner.VerticalAlignment = VerticalAlignment::Center;
    owner.positioner.offset = 1;
    configure(owner.positioner);
    // Set-up moves the object, so the flags must be set before it, and the position can be read
    // straight after.
    Root::SetUpNow(owner);
    return Vector2(owner.Object().Position());
  };
  const auto byPosition = [](GuiPositioner& p) {
    p.moveWithSafeAreaBasedOnPositionX = p.moveWithSafeAreaBasedOnPositionY = true;
  };
  const auto forcedBothWays = [](GuiPositioner& p) {
    p.forceMoveWithSafeAreaLeft = p.forceMoveWithSafeAreaRight = p.forceMoveWithSafeAreaUp = true;
    p.moveScaleFactor = 2;
  };
  EXPECT_LT(glm::distance(place(-3, byPosition), {-2.5f, 1}), 1e-3f);
  EXPECT_LT(glm::distance(place(3, byPosition), {2.5f, 1}), 1e-3f);
  // Left pushes to the right by half a unit, doubled by moveScaleFactor: 3 + 0.5 * 2 = 4. Up
  // changes nothing, as the notch is only at the sides.
  EXPECT_LT(glm::distance(place(3, forcedBothWays), {4, 1}), 1e-3f) << "left wins";
}

using Layout = Play;

TEST_F(Layout, AnAspectRatioMoverBlendsBetweenItsTwoPoses) {
  OpenEmptyStage();
  auto& mover = SceneObject::Create("Thing").Add<AspectRatioMover>();
  mover.fix = AspectRatioMover::Fix::BOTH;
  mover.maxOffsetPosition = 10.f * kRight;
  mover.maxOffsetScale = Vector3(2);
  Do("frames 1");
  // Both follow one blend of about 0.418: 10 * 0.418 for the position, and 1 + 0.418 * (2 - 1) for
  // the scale.
  EXPECT_NEAR(mover.Object().LocalPosition().x, 4.18, 0.01);
  EXPECT_NEAR(mover.Object().LocalScale().y, 1.418, 0.001);
  EXPECT_EQ(mover.GetLerpAmountFromSize({4, 3}), 0);
  EXPECT_EQ(mover.GetLerpAmountFromSize({21, 9}), 1);
}

TEST_F(Layout, AViewportAnchorPinsToACornerOnAWholePixel) {
  OpenEmptyStage();
  auto& camera = SceneObject::Create("Camera").Add<Camera>();
  camera.orthographicSize = 3.6f;  // A hundred pixels to the unit.
  auto& anchor = SceneObject::Create("Thing").Add<ViewportAnchor>(camera);
  anchor.XAnchor = anchor.YAnchor = 2;
  anchor.Object().SetPosition({5.396f, 3.096f, 7});
  anchor.UpdateAnchor();
  // An anchor of 2 is the right or top edge, at 6.4 and 3.6 from the centre: 5.396 - 6.4 = -1.004
  // and 3.096 - 3.6 = -0.504.
  EXPECT_LT(glm::distance(anchor.Anchor, {-1.004f, -0.504f}), 1e-4f);

  anchor.XAnchor = 1;
  anchor.PixelCorrect = true;
  Do("frames 1");
  // An anchor of 1 is the centre, so x becomes -1.004. Pixels of 0.01 are rounded down, to -1.01
  // and 3.09, and the depth is kept.
  EXPECT_LT(glm::distance(anchor.Object().Position(), {-1.01f, 3.09f, 7}), 1e-4f);
}

}  // namespace
}  // namespace kelmo
