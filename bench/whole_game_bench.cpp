#include <malloc.h>

#include <fstream>

#include "engine/scene/scenes.h"
#include "framework/persistence/data_manager.h"
#include "framework/persistence/game_state.h"
#include "measure.h"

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

void OpeningView(benchmark::State& state, decltype(&MeasureFrames) measure) {
  BenchGame game({.scene = "", .skipPixels = true});
  state.SetLabel(kPremadeWorlds.at(state.range()));
  OpenPremade(game, kPremadeWorlds.at(state.range()));
  measure(state, game, {});
}
BENCHMARK_CAPTURE(OpeningView, Frame, MeasureFrames)->DenseRange(0, kPremadeWorlds.size() - 1);
BENCHMARK_CAPTURE(OpeningView, Logic, MeasureLogic)->DenseRange(0, kPremadeWorlds.size() - 1);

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
  for ([[maybe_unused]] auto iteration : state) {
    for (int trip = 0; trip < kWarmUpTrips + kTrips; ++trip) {
      if (trip == kWarmUpTrips) warm = ResidentMebibytes();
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
}
BENCHMARK(FiftyTripsBetweenGridAndWorld)->Iterations(1);

}  // namespace
}  // namespace kelmo
