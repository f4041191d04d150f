#include "world/rendering/outdoor_sky.h"

#include "engine/graphics/camera.h"
#include "interface/gui/gui_manager.h"
#include "support/world_play.h"
#include "world/camera/game_camera.h"
#include "world/jellies.h"

namespace kelmo {
namespace {

int Difference(Color32 a, Color32 b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The band of the hills is painted in columns of pieces, some with the crests and some of one colour. A gap between
// pieces would let the black behind show through, and a flat piece that covered a crest would cut it off at the side
// of its column, where the picture would then step more sharply than just beside it.
class Backdrop : public WorldPlay, public testing::WithParamInterface<float> {};

TEST_P(Backdrop, ShowsTheHillsWholeWhereverTheCameraLooks) {
  constexpr int kSlack = 6;      // How much more sharply a smoothed edge may step from one pixel to the next.
  constexpr int kDarkest = 140;  // Than any hill or air.
  View().SetZoomLevel(GetParam());
  View().SetTargetZoomLevel(GetParam());
  Jellies::GuiManager().Camera().SetEnabled(false);
  for (const Vector2& place : {Vector2(-300, 3), Vector2(421.3f, 3.2f), Vector2(-977.7f, 2.8f)}) {
    View().SetCurrentPosition(place);
    Do("wait 1");
    const Image shot = Game().Shot();
    // From above the grass to below the lowest cloud, over the crests of both hills. The rows go up from the bottom.
    const auto row = [](float height) { return static_cast<int>(Camera::Main()->WorldToScreen({0, height, 0}).y); };
    int darkest = 255;
    int worstStep = 0;
    for (int y = row(0.9f); y < row(2.2f); ++y) {
      for (int x = 0; x < shot.Width(); ++x) {
        const Color32 pixel = shot.At(x, y);
        darkest = std::min({darkest, int{pixel.r}, int{pixel.g}, int{pixel.b}});
      }
      for (int side = 1; side < OutdoorSky::kColumns; ++side) {
        const int x = side * shot.Width() / OutdoorSky::kColumns;
        const auto step = [&](int from) { return Difference(shot.At(from, y), shot.At(from + 1, y)); };
        worstStep = std::max(worstStep, step(x - 1) - std::max(step(x - 2), step(x)));
      }
    }
    EXPECT_GE(darkest, kDarkest) << "at " << place.x << ", " << place.y;
    EXPECT_LE(worstStep, kSlack) << "at " << place.x << ", " << place.y;
  }
}

INSTANTIATE_TEST_SUITE_P(BothZooms, Backdrop, testing::Values(GameCamera::zoomedIn, GameCamera::zoomedOut));

}  // namespace
}  // namespace kelmo
