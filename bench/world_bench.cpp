/*
 * Times loading, autosaving and crossing a world in a running game that OpenWorld has brought into
 * play. The first two benchmarks store filled sections on disk before the timed loop. The crossing
 * also reports the memory and open files gained since its warm-up.
 */
#include <filesystem>

#include "framework/persistence/data_manager.h"
#include "framework/persistence/section_io.h"
#include "measure.h"
#include "world/camera/game_camera.h"
#include "world/jellies.h"
#include "world/jelly/jelly_manager.h"
#include "world/model/section.h"
#include "world/model/section_manager.h"

namespace kelmo {
namespace {

constexpr std::int64_t kWorld = 1;

struct OpenWorld : BenchGame {
  OpenWorld() : BenchGame({.world = kWorld, .skipPixels = true}) {
    Until("Game");
    Frames(60);
  }
};

// Every cell filled, and no two neighbours alike, with a row of objects on top.
SectionRecord BusySection(Vector2i columnRow) {
  SectionRecord section{.columnRow = columnRow};
  // The types run from 1 to 15: cell 40 gives 1600 % 1021 = 579 and 579 % 15 = 9, so type 10. The
  // last kSectionSize.X cells keep their default value.
  for (int i = 0; i < std::ssize(section.cells) - kSectionSize.X; ++i)
    section.cells[i] = Jelly(static_cast<JellyType>(1 + i * i % 1021 % 15)).DataAsInt64();
  for (int x = 0; x < kSectionSize.X; ++x)
    section.objects.push_back({JObjectType::Flower, columnRow * kSectionSize + Vector2i(x, kSectionSize.Y - 1)});
  return section;
}

void LoadFullSection(benchmark::State& state) {
  constexpr Vector2i kPlace{10, 1};
  const OpenWorld game;
  DataManager::SaveSection(kWorld, 1, BusySection(kPlace));
  SectionManager& sections = Jellies::CurrentRealm().SectionManager();
  for ([[maybe_unused]] auto each : state) {
    // No section lies inside the empty rect, so the release lets this one go and the next pass has
    // to load it again. The flag is cleared first so that writing the section back does not count
    // in the time.
    sections.SectionAtColumnRow(kPlace).DiskDirty = false;
    sections.ReleaseSectionsOutsideOfRect({});
  }
}
BENCHMARK(LoadFullSection)->Unit(benchmark::kMillisecond);

void AutosaveFourSections(benchmark::State& state) {
  const OpenWorld game;
  for (int column = 10; column < 14; ++column) DataManager::SaveSection(kWorld, 1, BusySection({column, 1}));
  int edit = 0;
  for ([[maybe_unused]] auto each : state) {
    // The types go 2, 3, 1 and round again, so each pass paints a different jelly from the pass
    // before and leaves the autosave something to write.
    const Jelly jelly(static_cast<JellyType>(1 + ++edit % 3));
    for (int column = 10; column < 14; ++column)
      Jellies::JellyManager().DrawJellyAtPosition(jelly, Vector2(column * kSectionSize.X + 5, 40));
    GameCamera::Instance()->SetCurrentPosition(Vector2(edit % 3, 0));
    Jellies::SaveData();
  }
}
BENCHMARK(AutosaveFourSections)->Unit(benchmark::kMillisecond)->Iterations(200);

// The count includes the descriptor opened to read the folder itself, which cancels out when two
// counts are subtracted.
std::ptrdiff_t OpenFiles() { return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}); }

// From edge to edge and back, painting in every section on the way.
void CrossTheWorld(Driver& game, JellyType paint) {
  constexpr int kEdge = 1016;
  for (int step = -kEdge; step < 3 * kEdge; step += 4) {
    // The way back begins after step 1016: step 1020 gives x = 2032 - 1020 = 1012, and the last
    // step, 3044, gives -1012.
    const Vector2 position(step < kEdge ? step : 2 * kEdge - step, 0);
    GameCamera::Instance()->SetCurrentPosition(position);
    Jellies::JellyManager().DrawJellyAtPosition(Jelly(paint), position + Vector2(0, 3));
    game.Frames(1);
  }
}

void CrossTheWorldTwice(benchmark::State& state) {
  OpenWorld game;
  // The first trips fill the pools and compile the shaders of painting and of painting over.
  for (JellyType paint : {JellyType::Red, JellyType::Grass}) CrossTheWorld(game, paint);
  const double memory = ResidentMebibytes();
  const std::ptrdiff_t files = OpenFiles();
  for ([[maybe_unused]] auto each : state) CrossTheWorld(game, JellyType::Yellow);
  state.counters["MiB gained"] = ResidentMebibytes() - memory;
  state.counters["files gained"] = static_cast<double>(OpenFiles() - files);
}
BENCHMARK(CrossTheWorldTwice)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace kelmo
