/*
 * Times one tick of the touch system while ten drags are under way, and counts the heap
 * allocations a tick makes. The fingers go down and two frames pass before counting starts, which
 * keeps the setup out of both figures.
 */
#include <deque>

#include "interface/touch/pan_gesture.h"
#include "interface/touch/touch_input_system.h"
#include "measure.h"

namespace kelmo {
namespace {

// Ten fingers, each dragging on a receiver of its own, among as many receivers as the game screen has.
void TouchPipelineWithTenFingers(benchmark::State& state) {
  BenchGame game({.scene = "TouchTest"});
  game.Frames(2);
  std::deque<TouchReceiver> receivers;
  for (int column = 0; column < 30; ++column) {
    const auto accepts = [column](const TiTouch& touch) { return FloorToInt(touch.Position.x / 40) == column; };
    receivers.emplace_back(TouchPriority::GUI, accepts).AddGesture<PanGesture>([](const TiTouch& touch) {
      return touch.WorldPoint();
    });
  }
  // Finger n lands at x = 20 + 120n, in column 3n: finger 2 at 260 is in column 6, since 260 / 40
  // = 6.5.
  for (int finger = 0; finger < 10; ++finger) game.Down(finger, {20 + 120 * finger, 700});
  game.Frames(2);

  const size_t before = Allocations();
  for ([[maybe_unused]] auto run : state) TouchInputSystem::system->Tick();
  const size_t allocations = Allocations() - before;
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(TouchPipelineWithTenFingers)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelmo
