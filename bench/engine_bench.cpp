/*
 * Times the engine on stages built from bare scene objects, without a world: many animated cards,
 * many components that do next to nothing, and a jump within playing music. The first reports
 * whole frames, the second logic only, and the third times a single call and notes the memory
 * held.
 */
#include "engine/graphics/mesh_renderer.h"
#include "engine/models/models.h"
#include "engine/sound/audio_source.h"
#include "framework/lifecycle/root.h"
#include "measure.h"
#include "world/animators/small_animators.h"

namespace kelmo {
namespace {

void FiveHundredMovingCards(benchmark::State& state) {
  BenchGame game;
  SceneObject::Create("Camera").Add<Camera>().orthographicSize = 8;
  for (int i = 0; i < 500; ++i) {
    const auto [row, column] = std::div(i, 28);
    SceneObject& card = SceneObject::Create("Card");
    // Card 499 is in row 17 and column 23, at x = 8.7 and y = 7.8, just inside the camera's half
    // height of 8. Depths run through seven steps from 1 to 6.4.
    card.SetPosition(Vector3(column, row, i % 7) * 0.9f + Vector3(-12, -7.5f, 1));
    card.Add<MeshRenderer>(Models::CardMesh("interface/icons", i % 2 ? "Home" : "Camera"),
                           Models::SharedMaterial("interface/icons"));
    card.Add<BopAnimation>();
  }
  MeasureFrames(state, game);
}
BENCHMARK(FiveHundredMovingCards);

class BareRoot final : public RootBehaviour<BareRoot> {};

// Its two passes only add one, so the time goes into reaching the components.
class Counter final : public MasterBehaviour {
  void Tick() override { ++ticks_; }
  void LateTick() override { ++ticks_; }

  int ticks_ = 0;
};

// The whole frame is timed, mixing included.
void PassesOverAThousandComponents(benchmark::State& state) {
  BenchGame game;
  SceneObject::Create("Root").Add<BareRoot>();
  for (int i = 0; i < 1000; ++i) SceneObject::Create("Counter").Add<Counter>();
  MeasureLogic(state, game);
}
BENCHMARK(PassesOverAThousandComponents);

// What a change of realm waits for, and what two tracks hold while they play.
void StartingMusic(benchmark::State& state) {
  BenchGame game;
  game.Frames(2);
  const double before = ResidentMebibytes();
  std::vector<AudioSource*> sources;
  for (const char* track : {"music/outdoors_normal.ogg", "music/inside_space.ogg"}) {
    sources.push_back(&SceneObject::Create("Music").Add<AudioSource>());
    sources.back()->SetClip(&AudioClip::Load(track));
    sources.back()->Play();
  }
  game.Frames(600);
  // Read before the timed loop, so that it covers loading and 600 frames of play but no seeking.
  state.counters["MiB"] = ResidentMebibytes() - before;
  for ([[maybe_unused]] auto iteration : state) {
    sources[0]->SetTimeSamples(1'000'000);
  }
}
BENCHMARK(StartingMusic);

}  // namespace
}  // namespace kelmo
