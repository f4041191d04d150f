#include <malloc.h>

#include <fstream>

#include "engine/host/window.h"
#include "engine/scene/scenes.h"
#include "framework/persistence/data_manager.h"
#include "framework/persistence/game_state.h"
#include "measure.h"
#include "world/camera/game_camera.h"

namespace kelmo {
namespace {

constexpr std::array kPremadeWorlds{"first_steps", "treetops", "harbour", "castle", "moon_base"};

void OpenPremade(Driver& game, const char* name) {
  GameState::SetHasShownTutorial();
  GameState::PrepareLoadWorld(DataManager::NewWorldFromPremade(name));
  Scenes::Load("Game");
  game.Until("Game");
  game.Frames(400);
}

// Logic is ordinary play, with the autosave every five seconds; Rest is the same without it, and must not allocate.
void OpeningView(benchmark::State& state, decltype(&MeasureFrames) measure, bool quiet) {
  BenchGame game({.scene = "", .skipPixels = true});
  state.SetLabel(kPremadeWorlds.at(state.range()));
  OpenPremade(game, kPremadeWorlds.at(state.range()));
  if (quiet) BenchGame::LeaveOutBookkeeping();
  measure(state, game, {});
}
BENCHMARK_CAPTURE(OpeningView, Frame, MeasureFrames, true)->DenseRange(0, kPremadeWorlds.size() - 1);
BENCHMARK_CAPTURE(OpeningView, Logic, MeasureLogic, false)->DenseRange(0, kPremadeWorlds.size() - 1);
BENCHMARK_CAPTURE(OpeningView, Rest, MeasureLogic, true)->DenseRange(0, kPremadeWorlds.size() - 1);

// The thumbnail is drawn after every frame of the game view. Frames with it and without it take turns, so that both
// meet the same load of the machine; the cost is the difference of their middle times.
void ThumbnailPerFrame(benchmark::State& state) {
  BenchGame game({.scene = "", .skipPixels = true});
  state.SetLabel(kPremadeWorlds.at(state.range()));
  OpenPremade(game, kPremadeWorlds.at(state.range()));
  BenchGame::LeaveOutBookkeeping();
  Camera* const thumbnail = GameCamera::Instance()->ScreenshotCamera;
  std::array<std::vector<double>, 2> times;
  for ([[maybe_unused]] auto iteration : state) {
    for (const bool drawn : {true, false}) {
      GameCamera::Instance()->ScreenshotCamera = drawn ? thumbnail : nullptr;
      const double start = CpuMilliseconds();
      game.Frame(Engine::Drawing::Full);
      Window::Finish();
      times[drawn].push_back(CpuMilliseconds() - start);
    }
  }
  GameCamera::Instance()->ScreenshotCamera = thumbnail;
  const double cost = Median(times[1]) - Median(times[0]);
  state.counters["thumbnail ms"] = cost;
  state.counters["floors"] = cost / FloorMilliseconds();
  state.counters["of the frame %"] = 100 * cost / Median(times[1]);
}
BENCHMARK(ThumbnailPerFrame)->DenseRange(0, kPremadeWorlds.size() - 1)->Iterations(300);

// What the heap lends out, whether from its arena or mapped on its own: unlike the resident size, it does not
// move when the allocator keeps or returns free pages.
double HeapMebibytes() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
}

double PeakMebibytes() {
  std::ifstream status("/proc/self/status");
  for (std::string word; status >> word && word != "VmHWM:";) {
  }
  double kibibytes = 0;
  status >> kibibytes;
  return kibibytes / 1024;
}

// Run it alone for the true peak: what earlier benchmarks have left in the process counts too.
void FiftyTripsBetweenGridAndWorld(benchmark::State& state) {
  constexpr int kTrips = 50;
  constexpr int kWarmUpTrips = 10;
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";  // Starts the peak afresh.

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
  state.counters["peak MiB"] = PeakMebibytes();
  state.counters["gained MiB"] = ResidentMebibytes() - warm;
  state.counters["heap gained MiB"] = HeapMebibytes() - warmHeap;
}
BENCHMARK(FiftyTripsBetweenGridAndWorld)->Iterations(1);

}  // namespace
}  // namespace kelmo
