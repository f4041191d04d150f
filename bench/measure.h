#pragma once

#include <benchmark/benchmark.h>

#include <array>
#include <functional>

#include "driver/driver.h"
#include "driver/temporary_folder.h"

namespace kelmo {

// The game on a data folder of its own, for one benchmark.
class BenchGame : TemporaryFolder, public Driver {
 public:
  // Fills in the data folder. An empty `scene` and no `world` give a bare engine.
  explicit BenchGame(Options options = {.scene = ""});

  using TemporaryFolder::Path;

  // Stops the autosave, which has a benchmark of its own, and the driver's notes of sounds. Both allocate.
  static void LeaveOutBookkeeping();
};

// The middle one: on a shared machine, what the other processes cost comes in bursts, and a mean would carry them.
double Median(std::vector<double> times);

inline constexpr std::array kPremadeWorlds{"first_steps", "treetops", "harbour", "castle", "moon_base"};

// Opens a copy of that premade world, as a child who has seen the tutorial would, and waits until it has settled.
void OpenPremade(Driver& game, const char* name);

// The process's CPU time.
double CpuMilliseconds();

// Calls of `new` so far, and the memory that the process holds now.
size_t Allocations();
double ResidentMebibytes();
// The most memory that the process has held at once since it last started its peak afresh.
double PeakMebibytes();
void StartPeakAfresh();

// Puts one screen-filling textured quad on an empty stage.
void BuildFloor();

// What a frame costs that clears and draws one screen-filling textured quad. Measured once, before any benchmark.
double FloorMilliseconds();

// Prints the figure that a benchmark should reach beside its own: floors, milliseconds or MiB, as it reports.
void Goal(benchmark::State& state, double goal);

// Times whole frames, and reports the middle one in floors, the 99th percentile as a share of it, their draw calls
// and allocations.
void MeasureFrames(benchmark::State& state, Driver& game, const std::function<void()>& beforeEach = {});

// Times frames in which no camera renders, and reports their allocations.
void MeasureLogic(benchmark::State& state, Driver& game, const std::function<void()>& beforeEach = {});

}  // namespace kelmo
