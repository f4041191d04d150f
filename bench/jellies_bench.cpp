#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "framework/qa/qa_fill_tools.h"
#include "measure.h"
#include "world/camera/game_camera.h"
#include "world/jellies.h"
#include "world/jelly/jelly_manager.h"

namespace kelmo {
namespace {

// Well away from the characters.
constexpr Vector2 kMeadow{200, 2};
constexpr Vector2 kMidAir{200, 16};

void LookAt(Driver& game, Vector2 place, float zoom) {
  game.Until("Game");
  GameCamera::Instance()->SetTargetZoomLevel(zoom);
  GameCamera::Instance()->SetCurrentPosition(place);
  game.Frames(150);
}

// Budget: 3 floors.
void SkyOverFlatGround(benchmark::State& state) {
  BenchGame game({.world = 1});
  LookAt(game, kMeadow, GameCamera::zoomedIn);
  MeasureFrames(state, game);
}
BENCHMARK(SkyOverFlatGround);

// No two neighbours are alike, so every cell has its whole outline. Budget: 6 floors.
void CheckerboardOfAllKinds(benchmark::State& state) {
  BenchGame game({.world = 1});
  LookAt(game, kMidAir, GameCamera::zoomedOut);
  for (int y = 0; y < 18; ++y) {
    for (int x = 0; x < 30; ++x) {
      const Jelly jelly(static_cast<JellyType>(1 + (x + 4 * y) % 15));
      Jellies::JellyManager().DropAndGroupJellyAtPosition(jelly, kMidAir + Vector2(x - 15, y - 9),
                                                          JellyAnimationFlag::NONE);
    }
  }
  game.Frames(60);
  MeasureFrames(state, game);
}
BENCHMARK(CheckerboardOfAllKinds);

// Each further fill merges with the last, into patterns and objects; the worst view is among these.
void QAFill(benchmark::State& state) {
  BenchGame game({.world = 1, .skipPixels = true});
  LookAt(game, kMidAir, GameCamera::zoomedOut);
  for (int fill = 0; fill < state.range(); ++fill) {
    Scenes::All().GetInChildren<QAFillTools>()->OnFillAreaRandom();
    game.Frames(480);
  }
  // A fill leaves many sections to save, and an autosave inside the measured frames would be counted as theirs.
  BenchGame::LeaveOutBookkeeping();
  Goal(state, 4);
  MeasureFrames(state, game);
}
BENCHMARK(QAFill)->DenseRange(1, 4);

}  // namespace
}  // namespace kelmo
