#include <cmath>
#include <fstream>

#include "engine/sound/mixer.h"
#include "measure.h"

namespace kelmo {
namespace {

// The loudest sample of what was mixed, in dBFS. The look asks for -6 or less at every moment of play.
double PeakDecibels(std::span<const int16_t> values) {
  int peak = 1;
  for (const int16_t value : values) peak = std::max(peak, std::abs(static_cast<int>(value)));
  return 20 * std::log10(peak / 32768.0);
}

// A minute of busy play: bombs among new jellies, merges, a radio and the toy box, with the music on. The same
// script plays in kelmo-drive, whose --record gives the sound for a closer look.
void BusyMinute(benchmark::State& state) {
  for ([[maybe_unused]] auto iteration : state) {
    BenchGame game({.world = 1, .skipPixels = true, .record = true});
    std::ifstream script(KELMO_BENCH_DIR "/busy_play.txt");
    for (std::string line; std::getline(script, line);) {
      if (const auto [ok, json] = game.Execute(line); !ok) {
        state.SkipWithError(json.c_str());
        return;
      }
    }
    const std::span recording = game.Recording();
    state.counters["seconds"] = static_cast<double>(recording.size()) / 2 / Mixer::kFrequency;
    state.counters["mix peak dBFS"] = PeakDecibels(recording);
  }
}
BENCHMARK(BusyMinute)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace kelmo
