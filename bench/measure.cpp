/*
 * Holds the measuring that the benchmarks share, and the program's entry. One loop warms up, then
 * records processor time and allocations around each frame; the public functions choose what a
 * frame is and which figures to report. Whole frames are given as multiples of a floor, the cost
 * of a frame with one quad, which is measured once and kept. The global operator new is replaced
 * here to feed the allocation count.
 */
#include "measure.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <fstream>

#include "engine/graphics/graphics.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/scenes.h"
#include "framework/persistence/data_manager.h"
#include "framework/persistence/game_state.h"
#include "framework/settings/settings_hub.h"
#include "world/audio/simply_audio.h"
#include "world/jellies.h"

namespace kelmo {
namespace {

// Each thread has its own count, so a benchmark sees only what the measuring thread allocates.
thread_local size_t allocations = 0;

Driver::Options In(const std::filesystem::path& folder, Driver::Options options) {
  options.data = folder;
  return options;
}

// The floor and the measured frames both go through here, so that their ratio compares like with
// like.
void RunWholeFrame(Driver& game) {
  game.Frame(Engine::Drawing::Full);
  Window::Finish();
}

// Frame times are given by their middle: on a shared machine, what the other processes cost a frame comes in bursts,
// and a mean would carry them into the figure.
double Percentile(std::vector<double> times, double fraction) {
  // Needs at least one time. Of 200 times, a fraction of 0.5 gives index 99, the lower of the two
  // in the middle. The vector is a copy because nth_element reorders it.
  const auto at = times.begin() + static_cast<std::ptrdiff_t>(static_cast<double>(times.size() - 1) * fraction);
  std::nth_element(times.begin(), at, times.end());
  return *at;
}

struct FrameTimes {
  double median;
  double slowest;  // Of all but the slowest hundredth.
};

FrameTimes Measure(benchmark::State& state, const std::function<void()>& beforeEach,
                   const std::function<void()>& frame) {
  constexpr int kWarmUpFrames = 30;
  size_t allocated = 0;
  std::vector<double> times;
  const auto run = [&] {
    // Runs before both readings, so its cost stays out of the frame times and the allocations,
    // though the library's own timer includes it.
    if (beforeEach) beforeEach();
    const size_t before = allocations;
    const double start = CpuMilliseconds();
    frame();
    const double end = CpuMilliseconds();
    allocated += allocations - before;
    times.push_back(end - start);
  };
  for (int i = 0; i < kWarmUpFrames; ++i) run();

  // Drops what the warm-up frames recorded.
  allocated = 0;
  times.clear();
  times.reserve(1 << 16);
  for ([[maybe_unused]] auto iteration : state) run();
  state.counters["allocations"] = {static_cast<double>(allocated), benchmark::Counter::kAvgIterations};
  return {Percentile(times, 0.5), Percentile(times, 0.99)};
}

// The floor measured against itself: its figure in floors should be near 1, and the distance from
// 1 shows the noise.
void Floor(benchmark::State& state) {
  BenchGame game;
  BuildFloor();
  MeasureFrames(state, game);
}
BENCHMARK(Floor);

}  // namespace

double Median(std::vector<double> times) { return Percentile(std::move(times), 0.5); }

// The folder is the first base, so it exists before the driver starts and outlives it. Its path
// replaces any data folder in the options.
BenchGame::BenchGame(Options options) : Driver(In(TemporaryFolder::Path(), std::move(options))) {}

void BenchGame::LeaveOutBookkeeping() {
  Jellies::Settings().SaveIntervalSeconds = std::numeric_limits<float>::infinity();
  SimplyAudio::EffectStarted = {};
}

void OpenPremade(Driver& game, const char* name) {
  GameState::SetHasShownTutorial();
  GameState::PrepareLoadWorld(DataManager::NewWorldFromPremade(name));
  Scenes::Load("Game");
  game.Until("Game");
  game.Frames(400);
}

// Sums all threads of the process, so work moved off the main thread still counts.
double CpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return 1000.0 * static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e6;
}

size_t Allocations() { return allocations; }

double ResidentMebibytes() {
  double total = 0;
  double pages = 0;
  // The second field is the resident size in pages: 256 pages of 4096 bytes make 1 MiB. If the
  // file cannot be read, the result is 0.
  std::ifstream("/proc/self/statm") >> total >> pages;
  return pages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

double PeakMebibytes() {
  std::ifstream status("/proc/self/status");
  for (std::string word; status >> word && word != "VmHWM:";) {
  }
  double kibibytes = 0;
  status >> kibibytes;
  return kibibytes / 1024;
}

void StartPeakAfresh() {
  // Free heap memory goes back to the system first, as the new peak starts from what is resident
  // at the reset.
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

void BuildFloor() {
  // This view is one unit high, so a quad of height 1, as wide as the aspect ratio, fills it
  // exactly.
  SceneObject::Create("Camera").Add<Camera>().orthographicSize = 0.5f;
  auto material = Material::Card(std::make_shared<Texture>(Image(256, 256, {90, 160, 220, 255})));
  material->blend = Material::Blend::Off;
  SceneObject& quad = SceneObject::Create("Quad");
  quad.SetLocalPosition(kForward);
  quad.SetLocalScale({Screen::Aspect(), 1, 1});
  quad.Add<MeshRenderer>(Mesh::Quad(), material);
}

void Goal(benchmark::State& state, double goal) { state.counters["goal"] = goal; }

double FloorMilliseconds() {
  static const double floor = [] {
    constexpr int kFrames = 200;
    BenchGame game;
    BuildFloor();
    for (int i = 0; i < 10; ++i) RunWholeFrame(game);
    std::vector<double> times;
    for (int i = 0; i < kFrames; ++i) {
      const double start = CpuMilliseconds();
      RunWholeFrame(game);
      times.push_back(CpuMilliseconds() - start);
    }
    return Median(std::move(times));
  }();
  return floor;
}

void MeasureFrames(benchmark::State& state, Driver& game, const std::function<void()>& beforeEach) {
  const FrameTimes times = Measure(state, beforeEach, [&] { RunWholeFrame(game); });
  // A median of 6 ms over a floor of 2 ms is reported as 3 floors.
  state.counters["floors"] = times.median / FloorMilliseconds();
  state.counters["p99/median"] = times.slowest / times.median;
  state.counters["draws"] = Graphics::DrawCallCount();
}

void MeasureLogic(benchmark::State& state, Driver& game, const std::function<void()>& beforeEach) {
  // The frame times are dropped here; the library's own timing stands, and it includes beforeEach.
  Measure(state, beforeEach, [&] { game.Frame(Engine::Drawing::None); });
}

}  // namespace kelmo

// The default array form calls this one too, so arrays are counted. Memory comes from malloc,
// which is why the matching delete uses free.
void* operator new(size_t size) {
  ++kelmo::allocations;
  if (void* memory = std::malloc(size)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }

int main(int argc, char** argv) {
  // The software renderer then draws on this thread, where its time is counted.
  setenv("LP_NUM_THREADS", "0", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::SetDefaultTimeUnit(benchmark::kMillisecond);
  // Measured now, because the floor opens a game of its own, which would otherwise run beside that
  // of the first benchmark to ask for it.
  kelmo::FloorMilliseconds();
  benchmark::RunSpecifiedBenchmarks();
}
