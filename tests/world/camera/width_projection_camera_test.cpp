/*
 * Checks the sums of a projection that keeps the width fixed and takes the height from the
 * screen's shape.
 */
#include "world/camera/width_projection_camera.h"

#include "support/stage_test.h"

namespace kelmo {
namespace {

using WidthProjection = StageTest;

TEST_F(WidthProjection, TheSizeThatACameraIsBuiltWithIsHalfItsWidth) {
  SceneObject& object = SceneObject::Create("Camera");
  object.SetPosition({3, 1, -10});
  object.Add<Camera>().orthographicSize = 10;
  auto& projection = object.Add<WidthProjectionCamera>();
  // Half the width is 10, so half the height is 10 * 9 / 16 = 5.625, and the whole view is 20 by
  // 11.25.
  EXPECT_FLOAT_EQ(projection.GetOrthoSize(), 5.625f) << "on a screen of 16 by 9";
  EXPECT_EQ(projection.GetFrustum(), Rect::Around({3, 1}, {20, 11.25f}));
  // The view's lower right corner, relative to the camera, must land on the corner of clip space.
  const Vector4 corner = projection.GetProjectionMatrix() * Vector4(10, -5.625f, 0, 1);
  EXPECT_LT(glm::distance(Vector2(corner), Vector2(1, -1)), 1e-6f);

  projection.Reset(7);
  EXPECT_EQ(projection.GetFrustum(), Rect::Around({3, 1}, {14, 7.875f}));
}

}  // namespace
}  // namespace kelmo
