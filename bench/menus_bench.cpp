#include <benchmark/benchmark.h>

#include "engine/scene/scenes.h"
#include "framework/persistence/data_manager.h"
#include "framework/persistence/game_state.h"
#include "measure.h"
#include "sharing/menus/world_select.h"

namespace kelmo {
namespace {

void MakeWorlds(int64_t count) {
  for (int64_t i = 0; i < count; ++i) DataManager::NewWorldFromPremade("castle");
}

void OpenMenus(Driver& game, bool onGrid) {
  WorldSelect::FromWorld = onGrid;
  Scenes::Load("WorldSelect");
  game.Frames(3);  // It is built, set up, and has its thumbnails.
}

// The floor here is the engine with nothing to show but one quad.
void MenusFirstFrame(benchmark::State& state, bool floor) {
  for (auto _ : state) {
    std::optional<BenchGame> game(std::in_place, floor ? Driver::Options{.scene = ""} : Driver::Options());
    if (floor) BuildFloor();
    game->Frames(2);
    game->GetEngine().ReadScreen();
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(MenusFirstFrame, Floor, true)->Iterations(5);
BENCHMARK_CAPTURE(MenusFirstFrame, Game, false)->Iterations(5);

void MenusOpenGrid(benchmark::State& state) {
  BenchGame game;
  MakeWorlds(state.range());
  OpenMenus(game, true);
  for (auto _ : state) OpenMenus(game, true);
}
BENCHMARK(MenusOpenGrid)->Arg(6)->Arg(200)->Iterations(10);

void MenusFrame(benchmark::State& state, bool onGrid) {
  BenchGame game;
  MakeWorlds(6);
  OpenMenus(game, onGrid);
  game.Frames(100);
  MeasureFrames(state, game);
}
BENCHMARK_CAPTURE(MenusFrame, Title, false);
BENCHMARK_CAPTURE(MenusFrame, Grid, true);

// From nothing loaded to its first picture. The loading figure's loop lasts 1.4 s.
void MenusOpenPremadeWorld(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::optional<BenchGame> game(std::in_place);
    state.ResumeTiming();
    GameState::PrepareLoadWorld(DataManager::NewWorldFromPremade("castle"));
    Scenes::Load("Game");
    game->Until("Game");
    game->Frames(1);
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(MenusOpenPremadeWorld)->Iterations(3);

}  // namespace
}  // namespace kelmo
