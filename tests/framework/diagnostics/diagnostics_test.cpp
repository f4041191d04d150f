#include <thread>

#include "framework/diagnostics/fps_counter.h"
#include "framework/diagnostics/log_handler.h"
#include "framework/diagnostics/log_viewer.h"
#include "support/stage_test.h"
#include "world/animators/small_animators.h"
#include "world/camera/fade_quad.h"

namespace kelmo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Diagnostics : public StageTest {};

TEST_F(Diagnostics, ThePanelHearsEveryThreadAndOpensAtAnError) {
  const auto& panel = SceneObject::Create("Log").Add<LogViewer>();
  Log::Warning("careful");
  Frame();
  EXPECT_FALSE(panel.IsOpen());
  std::thread([] { Log::Error("from afar"); }).join();
  Frame();
  EXPECT_TRUE(panel.IsOpen());
  EXPECT_EQ(panel.Selected()->text, "from afar");
  Do("tap px:400,40");
  EXPECT_EQ(panel.Selected()->text, "careful");
  EXPECT_EQ(LogEntry({Log::Level::Info, "", "one\ntwo\r\n"}).stackTraceString, "• one\n• two");
}

TEST_F(Diagnostics, AnErrorIsReportedOnceEvenIfReportingFails) {
  class FailingReporter final : public LocalAnalytics {
    void SendDetailsToCrashLytics(const std::string& text) override {
      Note(text);
      Log::Error("the reporter is broken too");
      throw std::runtime_error("badly");
    }
  } const reporter;
  LogHandler::Init();
  LogHandler::Init();
  Log::Warning("careful");
  Log::Error("oops");
  EXPECT_THAT(Noted(),
              ElementsAre("oops", HasSubstr("diagnostics_test.cpp"), "Current scene: \nTime spent in app: 0\n\n"));
}

TEST_F(Diagnostics, TheOverlayShowsNothingUntilAFrameIsCounted) {
  const auto& counter = SceneObject::Create("FPS").Add<FPSCounter>();
  Frame();
  EXPECT_EQ(counter.Frames().text, "");
  Do("wait 0.6");
  EXPECT_EQ(counter.Frames().text, "60.0 FPS 16.7 ms");
  EXPECT_EQ(counter.FixedSteps().text, "50.0 Fixed Q: 2");
}

TEST_F(Diagnostics, AFadeCoversTheScreenByTheTimeItsCallerGoesOn) {
  auto& fade = SceneObject::Create("Camera").Add<FadeQuad>();
  EXPECT_EQ(Game().Shot().At(0, 0), ToColor32(FadeQuad::kLoadingColor));
  fade.FadeInLoading(true);
  Do(fmt::format("wait {}", fade.FadeOutWhite(false)));
  EXPECT_EQ(fade.CurrentColor(), kWhite);
  fade.FadeInWhite(true);
  Do("wait 1");
  EXPECT_EQ(Game().Shot().At(0, 0), ToColor32(kBlack));
}

TEST_F(Diagnostics, SmallAnimatorsSwingAboutWhereTheyBegan) {
  SceneObject& object = SceneObject::Create("Balloon");
  object.SetPosition({3, 4, 0});
  auto& wave = object.Add<WaveAnimator>();
  auto& pulse = object.Add<ScaleAnimator>();
  wave.waveAmount = {0, 0.2f, 0};
  pulse.scaleAmount = 0.5f;
  wave.speed = pulse.speed = kPi;
  object.Add<BopAnimation>();
  Do("wait 0.5");
  EXPECT_NEAR(object.Position().y, 4.2f, 1e-3f);
  EXPECT_NEAR(object.Scale().x, 1.5f, 1e-3f);
  EXPECT_LE(AngleBetween(object.Rotation(), {}), 10.1f);
}

}  // namespace
}  // namespace kelmo
