/*
 * Puts the developer's aids on a stage, runs them for a few frames and checks their state, their
 * texts, the materials they write to or the pixels of a shot. The tests cover the log panel, error
 * reporting, frame-rate displays, debug drawing, screen fades and small animators. Commands given
 * to Do pass the time or tap the screen, and shots are read by pixel from the bottom row up.
 */
#include <thread>

#include "engine/graphics/camera.h"
#include "engine/graphics/mesh.h"
#include "framework/diagnostics/debug_aids.h"
#include "framework/diagnostics/fps_counter.h"
#include "framework/diagnostics/log_handler.h"
#include "framework/diagnostics/log_viewer.h"
#include "support/stage_test.h"
#include "world/animators/small_animators.h"
#include "world/camera/fade_quad.h"
#include "world/jelly/jelly_matrix.h"

namespace kelmo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Diagnostics : public StageTest {};

TEST_F(Diagnostics, ThePanelHearsEveryThreadAndOpensAtAnError) {
  const auto& panel = SceneObject::Create("Log").Add<LogViewer>();
  Log::Warning("careful");
  for (int line = 1; line < 5; ++line) Log::Info("line {}", line);
  Frame();
  EXPECT_EQ(panel.Entries().size(), 5);
  EXPECT_EQ(panel.Selected()->text, "line 4");
  EXPECT_FALSE(panel.IsOpen());
  // Joined at once, so the error has been logged before the next frame begins.
  std::thread([] { Log::Error("from afar"); }).join();
  Frame();
  EXPECT_TRUE(panel.IsOpen());
  EXPECT_EQ(panel.Selected()->text, "from afar");
  Do("tap px:400,40");
  EXPECT_EQ(panel.Selected()->text, "careful");
  // Each line gets its own bullet, and the line break at the end leaves no empty one.
  EXPECT_EQ(LogEntry({Log::Level::Info, "", "one\ntwo\r\n"}).stackTraceString, "• one\n• two");
}

TEST_F(Diagnostics, AnErrorIsReportedOnceEvenIfReportingFails) {
  // Nothing below names the reporter; it only has to exist before the error is logged. Its own
  // error and its exception must neither start another report nor cut this one short.
  class FailingReporter final : public LocalAnalytics {
    void SendDetailsToCrashLytics(const std::string& text) override {
      Note(text);
      Log::Error("the reporter is broken too");
      throw std::runtime_error("badly");
    }
  } const reporter;
  LogHandler::Init();
  // A second Init must not make each error be reported twice.
  LogHandler::Init();
  Log::Warning("careful");
  Log::Error("oops");
  // The warning is missing, and the three notes all belong to the one error.
  EXPECT_THAT(Noted(),
              ElementsAre("oops", HasSubstr("diagnostics_test.cpp"), "Current scene: \nTime spent in app: 0\n\n"));
}

TEST_F(Diagnostics, TheOverlayShowsNothingUntilAFrameIsCounted) {
  const auto& counter = SceneObject::Create("FPS").Add<FPSCounter>();
  Frame();
  EXPECT_EQ(counter.Frames().text, "");
  Do("wait 0.6");
  // 1000 / 60 = 16.7 ms a frame.
  EXPECT_EQ(counter.Frames().text, "60.0 FPS 16.7 ms");
  EXPECT_EQ(counter.FixedSteps().text, "50.0 Fixed Q: 2");
}

// The bounds fall on different sides: 30 is still green while 29.9 is red, and 10 is already
// yellow while 10.1 is red.
TEST(FPSCounter, RedMarksTheMiddleBandAndYellowTheSlowest) {
  for (auto [rate, color] : {std::pair{60.f, 0x00FF00},
                             {30.f, 0x00FF00},
                             {29.9f, 0xFF0000},
                             {20.f, 0xFF0000},
                             {10.1f, 0xFF0000},
                             {10.f, 0xFFEB04},
                             {2.f, 0xFFEB04}})
    EXPECT_EQ(FPSCounter::ColorFor(rate), Rgb(color)) << rate << " frames a second";
}

TEST_F(Diagnostics, DevelopersAidsHideThemselvesAndScrollATexture) {
  SceneObject& forgotten = SceneObject::Create("Forgotten");
  forgotten.Add<DebugEnabler>();
  SceneObject& water = SceneObject::Create("Water");
  auto& renderer = water.Add<MeshRenderer>(Mesh::Quad(), Material::Card());
  water.Add<magicTest>().scrollObj = &renderer;
  Do("frames 4");
  EXPECT_FALSE(forgotten.IsActive());
  EXPECT_EQ(renderer.SharedMaterial()->GetVector("_TilingAndOffset"), Vector4(1, 1, 1, 0));
}

TEST_F(Diagnostics, AGridOutlinesItsJelliesForADeveloperWhoAsks) {
  constexpr Color kSky = Rgb(0x8FD6F7);
  SceneObject& object = SceneObject::Create("Camera");
  object.SetPosition({0, 0, -10});
  auto& camera = object.Add<Camera>();
  camera.orthographicSize = 2;  // 180 pixels a unit, from the middle of the screen; a shot's rows run upwards.
  camera.clearColor = kSky;
  camera.MakeMain();

  // The grid reaches 1 unit, or 180 pixels, each way from the middle of the screen at (640, 360),
  // so its top edge is row 540. The first value is the lower left cell, whose right edge runs up
  // column 640 through row 270; row 450 of that column lies between the two upper cells.
  JellyMatrix({Jelly(JellyType::Red).DataAsInt64(), 0, 0, 0}, {2, 2}).DebugDrawMatrix(Rect::Around({}, {2, 2}));
  const Image shot = Game().Shot();
  EXPECT_EQ(shot.At(700, 540), ToColor32(kWhite)) << "the top of the grid";
  EXPECT_EQ(shot.At(640, 270), ToColor32(Jelly(JellyType::Red).DebugColor())) << "the right of the jelly's cell";
  EXPECT_EQ(shot.At(640, 450), ToColor32(kSky)) << "between two empty cells";
  EXPECT_EQ(Game().Shot().At(700, 540), ToColor32(kSky)) << "for one frame";
}

TEST_F(Diagnostics, AFadeCoversTheScreenByTheTimeItsCallerGoesOn) {
  auto& fade = SceneObject::Create("Camera").Add<FadeQuad>();
  EXPECT_EQ(Game().Shot().At(0, 0), ToColor32(FadeQuad::kLoadingColor));
  fade.FadeInLoading(true);
  // FadeOutWhite returns how many seconds its caller has to wait, and after just that long the
  // cover must be fully white. It also takes over from the fade begun just before it.
  Do(fmt::format("wait {}", fade.FadeOutWhite(false)));
  EXPECT_EQ(fade.CurrentColor(), kWhite);
  fade.FadeInWhite(true);
  Do("wait 1");
  EXPECT_EQ(Game().Shot().At(0, 0), ToColor32(kBlack));

  // Even with no duration the cover stays for one more frame before it clears.
  fade.fadeInDuration = 0;
  fade.FadeInWhite(false);
  Frame();
  EXPECT_EQ(fade.CurrentColor(), kWhite) << "held for two frames";
  Frame();
  EXPECT_EQ(fade.CurrentColor(), Color(1, 1, 1, 0));
}

TEST_F(Diagnostics, SmallAnimatorsSwingAboutWhereTheyBegan) {
  SceneObject& object = SceneObject::Create("Balloon");
  object.SetPosition({3, 4, 0});
  auto& wave = object.Add<WaveAnimator>();
  auto& pulse = object.Add<ScaleAnimator>();
  wave.waveAmount = {0, 0.2f, 0};
  pulse.scaleAmount = 0.5f;
  // At a speed of pi, half a second is a quarter of a swing, so both are at their peak: 4 + 0.2 =
  // 4.2 and 1 + 0.5 = 1.5.
  wave.speed = pulse.speed = kPi;
  object.Add<BopAnimation>();
  Do("wait 0.5");
  EXPECT_NEAR(object.Position().y, 4.2f, 1e-3f);
  EXPECT_NEAR(object.Scale().x, 1.5f, 1e-3f);
  EXPECT_LE(AngleBetween(object.Rotation(), {}), 10.1f);
}

TEST_F(Diagnostics, TheFrameRateGraphWritesItsPointsInTurn) {
  SceneObject& object = SceneObject::Create("Graph");
  const auto& renderer = object.Add<MeshRenderer>(Mesh::Quad(), Material::Card());
  // Set before the first frame, so the fourth point wraps round to _GraphArray0 and _GraphArray3
  // is never written.
  object.Add<VertGraphUpdater>().graphPoints = 3;
  Do("frames 20");  // Four points: the first again, with five whole frames behind it.
  const Material& material = *renderer.SharedMaterial();
  for (int point = 0; point < 3; ++point)
    EXPECT_NEAR(material.GetFloat(PropertyId(fmt::format("_GraphArray{}", point))), 60, 1e-2f) << point;
  EXPECT_EQ(material.FindVector("_GraphArray3"), nullptr);
}

}  // namespace
}  // namespace kelmo
