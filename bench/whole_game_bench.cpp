#include <malloc.h>

#include "engine/graphics/camera.h"
#include "engine/graphics/screen.h"
#include "engine/graphics/texture.h"
#include "engine/host/window.h"
#include "engine/scene/scenes.h"
#include "framework/persistence/data_manager.h"
#include "framework/persistence/game_state.h"
#include "growth/online/webviewer.h"
#include "measure.h"
#include "sharing/menus/world_select.h"
#include "sharing/menus/world_select_controller.h"
#include "support/main_thread_time.h"
#include "world/camera/game_camera.h"
#include "world/rendering/screenshot_manager.h"

namespace kelmo {
namespace {

// Logic is ordinary play, with the autosave every five seconds; Rest is the same without it, and must not allocate.
void OpeningView(benchmark::State& state, decltype(&MeasureFrames) measure, bool quiet) {
  BenchGame game({.scene = "", .skipPixels = true});
  state.SetLabel(kPremadeWorlds.at(state.range()));
  OpenPremade(game, kPremadeWorlds.at(state.range()));
  if (quiet) BenchGame::LeaveOutBookkeeping();
  if (measure == &MeasureFrames) Goal(state, 2);
  measure(state, game, {});
}
BENCHMARK_CAPTURE(OpeningView, Frame, MeasureFrames, true)->DenseRange(0, kPremadeWorlds.size() - 1);
BENCHMARK_CAPTURE(OpeningView, Logic, MeasureLogic, false)->DenseRange(0, kPremadeWorlds.size() - 1);
BENCHMARK_CAPTURE(OpeningView, Rest, MeasureLogic, true)->DenseRange(0, kPremadeWorlds.size() - 1);

// How the thumbnail used to be taken: the world drawn a second time, through the screenshot camera.
void DrawTheWorldAgain(const GameCamera& game, const std::shared_ptr<RenderTarget>& target) {
  const Camera& view = game.GetCamera();
  const float half = GameCamera::zoomedIn * view.orthographicSize / Screen::Aspect();
  Camera& camera = *game.ScreenshotCamera;
  camera.target = target;
  camera.SetProjection(Ortho(-half, half, -half, half, view.nearClip, view.farClip));
  camera.Render();
  camera.target = nullptr;
}

// The thumbnail is cut from every frame of the game view. Its cost is what taking it once more adds to a frame;
// beside it, what drawing the world a second time would add instead. The three kinds of frame take turns, so that
// all meet the same load of the machine, and each cost is the difference of middle times.
void ThumbnailPerFrame(benchmark::State& state) {
  BenchGame game({.scene = "", .skipPixels = true});
  state.SetLabel(kPremadeWorlds.at(state.range()));
  OpenPremade(game, kPremadeWorlds.at(state.range()));
  BenchGame::LeaveOutBookkeeping();
  enum Extra { kNothing, kCut, kDrawing, kKinds };
  GameCamera& view = *GameCamera::Instance();
  const auto target = std::make_shared<RenderTarget>(ScreenshotManager::kSize, ScreenshotManager::kSize);
  int extra = kNothing;
  view.PostRender.Subscribe(view, [&] {
    if (extra == kCut) ScreenshotManager::TakeScreenshot();
    if (extra == kDrawing) DrawTheWorldAgain(view, target);
  });
  std::array<std::vector<double>, kKinds> times;
  for ([[maybe_unused]] auto iteration : state) {
    for (extra = kNothing; extra < kKinds; ++extra) {
      const double start = CpuMilliseconds();
      game.Frame(Engine::Drawing::Full);
      Window::Finish();
      times.at(extra).push_back(CpuMilliseconds() - start);
    }
  }
  view.PostRender.Unsubscribe(view);
  const double frame = Median(times[kNothing]);
  const double cut = Median(times[kCut]) - frame;
  const double drawing = Median(times[kDrawing]) - frame;
  state.counters["thumbnail ms"] = cut;
  state.counters["floors"] = cut / FloorMilliseconds();
  state.counters["of the frame %"] = 100 * cut / frame;
  state.counters["drawn again ms"] = drawing;
  state.counters["drawn again floors"] = drawing / FloorMilliseconds();
}
BENCHMARK(ThumbnailPerFrame)->DenseRange(0, kPremadeWorlds.size() - 1)->Iterations(300);

// What the heap lends out, whether from its arena or mapped on its own: unlike the resident size, it does not
// move when the allocator keeps or returns free pages.
double HeapMebibytes() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
}

// Run it alone for the true peak: what earlier benchmarks have left in the process counts too.
void FiftyTripsBetweenGridAndWorld(benchmark::State& state) {
  constexpr int kTrips = 50;
  constexpr int kWarmUpTrips = 10;
  StartPeakAfresh();

  BenchGame game({.scene = "", .skipPixels = true});
  for (const char* name : kPremadeWorlds) OpenPremade(game, name);
  double warm = 0;
  double warmHeap = 0;
  for ([[maybe_unused]] auto iteration : state) {
    for (int trip = 0; trip < kWarmUpTrips + kTrips; ++trip) {
      if (trip == kWarmUpTrips) {
        warm = ResidentMebibytes();
        warmHeap = HeapMebibytes();
      }
      game.Tap(Driver::Point("@HomeButton"));
      game.Until("WorldSelect");
      game.Frames(90);
      game.Frame(Engine::Drawing::Full);
      game.Tap(Driver::Find("WorldCell").at(trip % kPremadeWorlds.size()));
      game.Until("Game");
      game.Frames(60);
      game.Frame(Engine::Drawing::Full);
      game.State();
    }
  }
  Goal(state, 150);
  state.counters["peak MiB"] = PeakMebibytes();
  state.counters["gained MiB"] = ResidentMebibytes() - warm;
  state.counters["heap gained MiB"] = HeapMebibytes() - warmHeap;
}
BENCHMARK(FiftyTripsBetweenGridAndWorld)->Iterations(1);

// Every frame drawn, from the finger on a world of the grid to the game's first second of play: the loading figure
// must keep moving. Goal: no frame over 50 ms.
void OpeningAWorld(benchmark::State& state) {
  constexpr int kPlayFrames = 60;
  BenchGame game({.scene = "", .skipPixels = true});
  for (const char* name : kPremadeWorlds) OpenPremade(game, name);
  BenchGame::LeaveOutBookkeeping();
  double longest = 0;
  int trip = 0;
  const auto timed = [&] {
    const double start = CpuMilliseconds();
    game.Frame(Engine::Drawing::Full);
    Window::Finish();
    longest = std::max(longest, CpuMilliseconds() - start);
  };
  for ([[maybe_unused]] auto iteration : state) {
    game.Tap(Driver::Point("@HomeButton"));
    game.Until("WorldSelect");
    game.Frames(90);
    game.Down(0, Driver::Find("WorldCell").at(trip++ % kPremadeWorlds.size()));
    for (int i = 0; i < 3; ++i) timed();
    game.Up(0);
    while (Scenes::ActiveName() != "Game") timed();
    for (int i = 0; i < kPlayFrames; ++i) timed();
  }
  Goal(state, 50);
  state.counters["longest ms"] = longest;
}
BENCHMARK(OpeningAWorld)->Iterations(5)->Unit(benchmark::kMillisecond);

// The longest frame of each change of scene on a child's first tour, in the main thread's time: the intro, the
// title, the slide to the grid, a world, home, a new world, home again, and a page and back by its close button. Each
// step runs from the touch that makes it until what it opens has settled. Goal: no frame over 50 ms.
void SceneChangesOnATour(benchmark::State& state) {
  constexpr int kSettleFrames = 120;
  for ([[maybe_unused]] auto iteration : state) {
    BenchGame game({.skipPixels = true});
    // A child who has played before: past the tutorial, and past the title's offer of a photo.
    GameState::SetHasShownTutorial();
    GameState::IncrementCounter("CounterPhotoImportButtonShown");
    for (const char* name : {"castle", "harbour", "treetops"}) DataManager::NewWorldFromPremade(name);
    double longest = 0;
    const auto frame = [&] {
      const double start = ThreadProcessorSeconds();
      game.Frame(Engine::Drawing::Full);
      Window::Finish();
      longest = std::max(longest, 1000 * (ThreadProcessorSeconds() - start));
    };
    const auto framesUntil = [&](std::string_view scene) {
      while (Scenes::ActiveName() != scene) frame();
      for (int i = 0; i < kSettleFrames; ++i) frame();
    };
    const auto tap = [&](std::string_view point) {
      game.Down(0, Driver::Point(point));
      for (int i = 0; i < 3; ++i) frame();
      game.Up(0);
      frame();
    };
    const auto step = [&](const char* name, std::string_view scene, const std::function<void()>& make) {
      longest = 0;
      make();
      framesUntil(scene);
      state.counters[name] = longest;
    };
    // The intro's frames; the one that builds the title is the title's.
    double intro = 0;
    for (double before = 0; Scenes::ActiveName() != "WorldSelect"; before = longest) {
      intro = std::max(intro, before);
      longest = 0;
      frame();
    }
    state.counters["0 intro ms"] = intro;
    for (int i = 0; i < kSettleFrames; ++i) frame();
    state.counters["1 title ms"] = longest;
    struct Tap {
      const char* name;
      const char* point;
      const char* scene;
    };
    for (const auto& [name, point, scene] : {Tap{"2 grid ms", "@PlayButton", "WorldSelect"},
                                             {"3 world ms", "@WorldCell", "Game"},
                                             {"4 home ms", "@HomeButton", "WorldSelect"},
                                             {"5 new world ms", "@NewWorldCell", "Game"},
                                             {"6 home again ms", "@HomeButton", "WorldSelect"}}) {
      step(name, scene, [&] { tap(point); });
    }
    game.Execute("key escape");  // Back to the title, where a page is opened from.
    game.Frames(kSettleFrames);
    step("7 page ms", "Webviewer", [] {
      WebviewState::PrepareWebview(WebviewOpenedLocation::StartScreen, "pages/for-parents/kelmo.html", 0);
      WorldSelect::Instance()->Controller->GotoScene("Webviewer", 0.1f);
    });
    step("8 page closed ms", "WorldSelect", [&] { tap("@CloseButton"); });
  }
  Goal(state, 50);
}
BENCHMARK(SceneChangesOnATour)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelmo
