#pragma once

#include <benchmark/benchmark.h>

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

// The process's CPU time.
double CpuMilliseconds();

// Calls of `new` so far, and the memory that the process holds now.
size_t Allocations();
double ResidentMebibytes();

// Puts one screen-filling textured quad on an empty stage.
void BuildFloor();

// What a frame costs that clears and draws one screen-filling textured quad. Measured once, before any benchmark.
double FloorMilliseconds();

// Times whole frames, and reports them in floors, with their draw calls and allocations.
void MeasureFrames(benchmark::State& state, Driver& game, const std::function<void()>& beforeEach = {});

// Times frames in which no camera renders, and reports their allocations.
void MeasureLogic(benchmark::State& state, Driver& game, const std::function<void()>& beforeEach = {});

}  // namespace kelmo
