#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/screen.h"
#include "engine/scene/scenes.h"
#include "framework/persistence/file_paths.h"
#include "interface/gui/gui_manager.h"
#include "support/world_play.h"
#include "world/effects/jelly_eye.h"
#include "world/effects/particle_effect.h"
#include "world/rendering/screenshot_manager.h"

namespace kelmo {
namespace {

int Difference(Color32 a, Color32 b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

class JellyPictures : public WorldPlay {
 protected:
  void LookAt(Vector2 place) {
    View().SetCurrentPosition(place);
    Do("frames 2");
  }

  Image ShotWithoutEyes() {
    Grid().RemoveAllEyes();
    return Game().Shot();
  }

  static void Fill(const Jelly& jelly, Vector2i corner, Vector2i size) {
    for (int i = 0; i < size.Area(); ++i) {
      const Vector2i cell = corner + Vector2i(i % size.X, i / size.X);
      Grid().DropAndGroupJellyAtPosition(jelly, cell.ToVector2(), JellyAnimationFlag::NONE);
    }
  }

  static glm::ivec2 PixelOf(Vector2 world) { return Camera::Main()->WorldToScreen({world, 0}); }

  struct Saved {
    Image frame;
    Image thumbnail;
  };

  // A frame that the child sees, and the world's picture as a save then writes it.
  Saved SeeAndSave() {
    Saved saved{.frame = Game().Shot()};
    Do("pause");
    saved.thumbnail = Image::Decode(ReadFile(FilePaths::WorldScreenshotPath(1)).value()).value();
    Do("resume");
    return saved;
  }
};

// A see-through body across the corner of four sections. Its pattern keeps off the cell borders, so along them the
// colour may only change as softly as the shading does.
TEST_F(JellyPictures, OneBodyShowsNoSeamFarFromTheOriginAndBetweenPixels) {
  constexpr int kSoftStep = 10;  // The edge of a cloud shows through faintly.
  LookAt({992, 32});
  Fill(Jelly(JellyType::Bouncy), {987, 30}, {10, 4});
  Do("wait 1");
  for (const float nudge : {0.f, 0.0027f, 0.0055f, 0.3131f}) {
    LookAt(Vector2(992, 32) + nudge);
    const Image shot = ShotWithoutEyes();
    const glm::ivec2 left = PixelOf({987.6f, 32.1f});
    for (int x = left.x; x < PixelOf({996.4f, 0}).x; ++x) {
      ASSERT_LE(Difference(shot.At(x, left.y), shot.At(x + 1, left.y)), kSoftStep) << nudge << ", x " << x;
    }
    const glm::ivec2 foot = PixelOf({992.1f, 30.6f});
    for (int y = foot.y; y < PixelOf({0, 33.4f}).y; ++y) {
      ASSERT_LE(Difference(shot.At(foot.x, y), shot.At(foot.x, y + 1)), kSoftStep) << nudge << ", y " << y;
    }
  }
}

TEST_F(JellyPictures, TheGroundDoesNotFlickerWhileItsNodeBlends) {
  LookAt({200, -10});
  const Image before = ShotWithoutEyes();
  Grid().PrepareRemoveJellyAtPosition({200, -12});
  const glm::ivec2 from = PixelOf({202.1f, -10});
  const glm::ivec2 size = PixelOf({205, -8}) - from;
  for (int frame = 0; frame < 30; ++frame) {
    const Image shot = ShotWithoutEyes();
    for (int i = 0; i < size.x * size.y; i += 7) {
      const glm::ivec2 at = from + glm::ivec2(i % size.x, i / size.x);
      ASSERT_LE(Difference(shot.At(at.x, at.y), before.At(at.x, at.y)), 2) << "frame " << frame;
    }
  }
}

// Red, lit or in shade, but not the sky behind it. The gleam along a top is white, so look below it.
bool IsRed(Color32 pixel) { return pixel.r > pixel.g + 60 && pixel.r > pixel.b + 60; }

// Joined to its kind or not, it pops in from the middle of its cell and only then reaches its neighbour.
TEST_F(JellyPictures, AJellyThatPopsInGrowsFromTheMiddleOfItsCell) {
  const Jelly red(JellyType::Red);
  LookAt({4, 2});
  Fill(red, {4, 1}, {1, 1});
  Do("wait 1");
  Grid().DropAndGroupJellyAtPosition(red, {5, 1}, JellyAnimationFlag::APPEAR_AS_POPUP);
  // Its puff of bubbles is white too.
  Do("frames 1");
  Scenes::All().ForEachInChildren<ParticleEffect>([](ParticleEffect& effect) { effect.Stop(); });
  const auto redAt = [this](Vector2 place) {
    const glm::ivec2 at = PixelOf(place);
    return IsRed(ShotWithoutEyes().At(at.x, at.y));
  };
  EXPECT_TRUE(redAt({5.5f, 1.5f}));
  for (const Vector2& side : {Vector2(5.05f, 1.5f), Vector2(5.95f, 1.5f), Vector2(5.5f, 1.1f)})
    EXPECT_FALSE(redAt(side)) << "at " << side.x << ", " << side.y;
  Do("wait 0.5");
  EXPECT_TRUE(redAt({5.05f, 1.5f}));
}

// The side that a neighbour joins is seen to ease over most of the change, whichever way it goes.
TEST_F(JellyPictures, ASideEasesOverTheWholeChangeWhenANeighbourJoinsOrLetsGo) {
  constexpr int kFramesOfTheChange = 13;
  const Jelly red(JellyType::Red);
  LookAt({4, 2});
  Fill(red, {4, 1}, {1, 1});
  Do("wait 1");
  const glm::ivec2 corner = PixelOf({4.96f, 1.9f});
  const auto framesThatChange = [&] {
    int changed = 0;
    Color32 before = ShotWithoutEyes().At(corner.x, corner.y);
    for (int frame = 1; frame < kFramesOfTheChange + 2; ++frame) {
      const Color32 now = ShotWithoutEyes().At(corner.x, corner.y);
      changed += Difference(now, before) > 1 ? 1 : 0;
      before = now;
    }
    return changed;
  };

  Grid().DropAndGroupJellyAtPosition(red, {5, 1}, JellyAnimationFlag::APPEAR_AS_NEW);
  EXPECT_GE(framesThatChange(), kFramesOfTheChange * 2 / 3) << "joining";
  Do("wait 1");
  Grid().RemoveJellyAtPosition({5, 1}, JellyAnimationFlag::REMOVE_AS_PICKED_UP, false);
  EXPECT_GE(framesThatChange(), kFramesOfTheChange * 2 / 3) << "letting go";
}

// A window in a wall: its bottom is lit as an open top is, and its gleam ends at the window's corners, going neither
// on into the wall beside it nor up the window's sides.
TEST_F(JellyPictures, TheGleamUnderAHoleEndsAtItsCorners) {
  const Jelly brick(JellyType::Brick);
  LookAt({601.5f, 31.5f});
  for (int i = 0; i < 9; ++i) {
    if (i != 4) Fill(brick, {600 + i % 3, 30 + i / 3}, {1, 1});
  }
  Do("wait 1");
  const Image shot = ShotWithoutEyes();
  const auto gleams = [&](float left, float right, float low, float high) {
    const glm::ivec2 from = PixelOf({left, low});
    const glm::ivec2 to = PixelOf({right, high});
    int count = 0;
    for (int y = std::min(from.y, to.y); y <= std::max(from.y, to.y); ++y) {
      for (int x = from.x; x <= to.x; ++x) count += std::min({shot.At(x, y).r, shot.At(x, y).g, shot.At(x, y).b}) > 190;
    }
    return count;
  };
  const float pixel = 1 / (static_cast<float>(PixelOf({1, 0}).x - PixelOf({0, 0}).x));
  // The wall's own outside is kept out, and the window's sky.
  EXPECT_GT(gleams(601 + pixel, 602 - pixel, 30.7f, 31 - pixel), 0) << "along the bottom";
  for (const auto& [left, right] : {std::pair{600.3f, 601 - pixel}, {602 + pixel, 602.7f}}) {
    EXPECT_EQ(gleams(left, right, 30.5f, 31.5f), 0) << "beside the window, from " << left;
  }
}

// Grass that a jelly comes to stand on flattens its tufts away in a moment, as it does under any change.
TEST_F(JellyPictures, TuftsThatAJellyCoversFlattenAwayInAMoment) {
  const Jelly grass(JellyType::Grass);
  LookAt({4, 2});
  Fill(grass, {4, 1}, {1, 1});
  Do("wait 1");
  Grid().DropAndGroupJellyAtPosition(grass, {4, 2}, JellyAnimationFlag::APPEAR_AS_NEW);
  const auto tufted = [this] {
    const Image shot = ShotWithoutEyes();
    const glm::ivec2 body = PixelOf({4.5f, 2.5f});
    int tufts = 0;
    for (const float y : {2.04f, 2.12f, 2.2f}) {
      for (float x = 4.2f; x < 4.8f; x += 0.1f) {
        const glm::ivec2 at = PixelOf({x, y});
        tufts += Difference(shot.At(at.x, at.y), shot.At(body.x, body.y)) > 30 ? 1 : 0;
      }
    }
    return tufts;
  };
  EXPECT_GT(tufted(), 0) << "they went at once";
  Do("wait 0.2");
  EXPECT_EQ(tufted(), 0);
}

// The eye closes, stays closed while its jelly settles into the cell, and is given back only once it is shut.
TEST_F(JellyPictures, ADroppedJellyPutsItsEyeToSleepAndItNeverVanishesOpen) {
  Grid().RemoveAllEyes();
  const auto shown = [](const JellyEye& eye) {
    const auto* renderer = eye.Object().GetInChildren<MeshRenderer>();
    return renderer && renderer->IsEnabled();
  };
  Do("down 0 @RedItem; frames 3; move 0 cell:4,1 20; frames 3");
  const JellyEye* dropped = nullptr;
  Scenes::All().ForEachInChildren<JellyEye>([&](const JellyEye& eye) {
    if (shown(eye) && eye.Object().GetLayer() == Layer::Default) dropped = &eye;
  });
  ASSERT_TRUE(dropped);
  Do("up 0");

  float opening = dropped->EyeRootTrans->LocalScale().x;
  for (int frame = 0; frame < 60 && shown(*dropped); ++frame) {
    opening = dropped->EyeRootTrans->LocalScale().x;
    Game().Frames(1);
    if (!shown(*dropped)) break;
    ASSERT_TRUE(dropped->IsDisappearing()) << "frame " << frame << ": it woke up";
    ASSERT_LE(dropped->EyeRootTrans->LocalScale().x, opening) << "frame " << frame << ": it opened again";
  }
  EXPECT_FALSE(shown(*dropped));
  EXPECT_LT(opening, 0.1f) << "it vanished open";
  EXPECT_TRUE(At(4.5f, 1.5f));
}

TEST_F(JellyPictures, TheThumbnailIsTheWorldUprightWithoutTheInterface) {
  LookAt({200, 2});
  const Image picture = SeeAndSave().thumbnail;
  ASSERT_EQ(glm::ivec2(picture.Width(), picture.Height()), glm::ivec2(256));
  EXPECT_GT(picture.At(128, 250).b, 230);
  // The scroll ball would be down there.
  for (int x = 0; x < 256; ++x) ASSERT_LE(Difference(picture.At(x, 8), ToColor32(Rgb(0x63C26B))), 25) << x;
}

TEST_F(JellyPictures, TheThumbnailIsTheLastFrameSeen) {
  const Color32 grass = ToColor32(Rgb(0x63C26B));
  for (int turn = 0; turn < 4; ++turn) {
    const bool inTheSky = turn % 2 == 0;
    View().SetCurrentPosition({200, inTheSky ? 60.f : 2.f});
    EXPECT_EQ(Difference(SeeAndSave().thumbnail.At(128, 8), grass) <= 25, !inTheSky) << "turn " << turn;
  }
}

// The middle square of the world as the child saw it, as tall as the view at the close zoom, without the scroll ball
// that was drawn over it. The still world, shot again without the interface, is cut and scaled down here to compare.
TEST_F(JellyPictures, TheThumbnailIsTheMiddleSquareOfTheWorldSeenAtEitherZoom) {
  constexpr int kSize = ScreenshotManager::kSize;
  const auto middle = [](const Image& shot, float zoom) {
    const int side = static_cast<int>(std::round(static_cast<float>(shot.Height()) * GameCamera::zoomedIn / zoom));
    Image square(side, side);
    square.Paste(shot, -(shot.Width() - side) / 2, -(shot.Height() - side) / 2);
    return square.Resized(kSize, kSize);
  };
  // Edges that move a little between two frames, and the two ways of smoothing, differ less. A good picture has fewer
  // such pixels than one of its rows.
  const auto unlike = [](const Image& a, const Image& b) {
    int count = 0;
    for (size_t i = 0; i < a.Pixels().size(); ++i) count += Difference(a.Pixels()[i], b.Pixels()[i]) > 24;
    return count;
  };
  Camera& interface = Jellies::GuiManager().Camera();
  LookAt({200, 4});
  Fill(Jelly(JellyType::Bouncy), {197, 1}, {1, 4});
  Fill(Jelly(JellyType::Bouncy), {201, 5}, {2, 2});
  for (const float zoom : {GameCamera::zoomedIn, GameCamera::zoomedOut}) {
    View().SetZoomLevel(zoom);
    View().SetTargetZoomLevel(zoom);
    Do("wait 1");
    Grid().RemoveAllEyes();
    const auto [seen, picture] = SeeAndSave();
    interface.SetEnabled(false);
    const Image world = Game().Shot();
    interface.SetEnabled(true);

    EXPECT_LT(unlike(picture, middle(world, zoom)), kSize) << "zoom " << zoom;
    // Farther out the square is only half as tall as the view, and the ball stays below it.
    if (zoom == GameCamera::zoomedIn) EXPECT_GT(unlike(picture, middle(seen, zoom)), 10 * kSize);
  }
}

// On the way through a door the view is smaller than the square, and the square is drawn on its own, sky and all.
TEST_F(JellyPictures, NearerThanTheCloseZoomTheThumbnailIsStillTheWholeSquare) {
  LookAt({200, 4});
  Fill(Jelly(JellyType::Red), {196, 7}, {8, 1});
  View().SetZoomLevel(GameCamera::zoomedIn / 2);
  View().SetTargetZoomLevel(GameCamera::zoomedIn / 2);
  Do("wait 1");
  Grid().RemoveAllEyes();
  const Image picture = SeeAndSave().thumbnail;
  // As tall as the view at the close zoom.
  const Rect square = Rect::Around({200, 4}, Vector2(2 * View().GetCamera().orthographicSize / Screen::Aspect()));
  const auto at = [&](Vector2 world) {
    const Vector2 pixel = (world - square.Min()) / square.Size() * static_cast<float>(ScreenshotManager::kSize);
    return picture.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
  };
  for (const float x : {196.3f, 200.f, 203.7f}) EXPECT_TRUE(IsRed(at({x, 7.4f}))) << "x " << x;
  for (const Vector2& air : {Vector2(196.3f, 1.5f), Vector2(200, 4), Vector2(203.7f, 6)}) {
    const Color32 pixel = at(air);
    EXPECT_FALSE(IsRed(pixel)) << air.x << ", " << air.y;
    EXPECT_GT(std::max({pixel.r, pixel.g, pixel.b}), 150) << "no sky at " << air.x << ", " << air.y;
  }
}

TEST_F(JellyPictures, AThumbnailThatCannotBeWrittenIsLoggedAndTheSaveGoesOn) {
  const std::filesystem::path path = FilePaths::WorldScreenshotPath(1);
  std::filesystem::remove(path);
  std::filesystem::create_directories(path / "in the way");
  Game().Shot();
  State();
  EXPECT_NO_THROW(Jellies::SaveAll());
  EXPECT_THAT(State().log, testing::ElementsAre(testing::HasSubstr("picture could not be written")));
}

}  // namespace
}  // namespace kelmo
