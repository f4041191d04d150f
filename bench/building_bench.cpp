/*
 * Times the game's logic while five touches are held down and moved at once, each pressed and
 * brought to its circle before the measuring starts.
 */
#include "measure.h"

namespace kelmo {
namespace {

constexpr int kFadeInFrames = 120;

// Three jellies from the toolbar and two from the world, each carried round in a circle.
void LogicWhileFiveFingersDrag(benchmark::State& state) {
  BenchGame game({.world = 1});
  game.Frames(kFadeInFrames);
  game.Tap(Driver::Point("cell:-4,3"));
  game.Tap(Driver::Point("cell:3,3"));
  game.Frames(60);
  BenchGame::LeaveOutBookkeeping();

  const auto onCircle = [](int finger, float angle) {
    // The circles have a radius of 100 and centres 150 apart, so they overlap, but all fingers
    // share one angle and thus stay 150 apart.
    return Vector2(300 + 150 * finger, 450) + 100.f * Vector2(std::cos(angle), std::sin(angle));
  };
  const std::array sources = {"@GrassItem", "@RedItem", "@YellowItem", "cell:-4,3", "cell:3,3"};
  for (int finger = 0; finger < 5; ++finger) {
    game.Down(finger, Driver::Point(sources[finger]));
    game.Frames(1);
    game.Move(finger, onCircle(finger, 0), 5);
  }

  float angle = 0;
  MeasureLogic(state, game, [&] {
    // The first step continues from angle 0, where the set-up left each finger; a full turn takes
    // about 126 frames.
    angle += 0.05f;
    for (int finger = 0; finger < 5; ++finger)
      game.GetEngine().GetInput().PushFinger(finger, TouchPhase::Moved, onCircle(finger, angle));
  });
}
BENCHMARK(LogicWhileFiveFingersDrag)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelmo
