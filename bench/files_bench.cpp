// What a save costs the disk: the time of one file's save on each kind of file system, and the calls that look at
// files or take them away in an autosave, which the system counts for us.
#include <sys/vfs.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "framework/persistence/data_manager.h"
#include "framework/persistence/save_file.h"
#include "measure.h"
#include "support/traced_calls.h"
#include "world/camera/game_camera.h"
#include "world/jellies.h"
#include "world/jelly/jelly_manager.h"
#include "world/model/section.h"

namespace kelmo {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::int64_t kWorld = 1;
// A section's record and a little more: what most saves write.
constexpr size_t kRecordBytes = 8300;

// A fresh folder on the file system that holds `root`, removed with everything in it.
class FolderOn {
 public:
  explicit FolderOn(const fs::path& root) {
    std::string pattern = root / "kelmo-bench-XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  FolderOn(const FolderOn&) = delete;
  FolderOn& operator=(const FolderOn&) = delete;
  ~FolderOn() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }

  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

std::string FileSystemOf(const fs::path& folder) {
  constexpr long kExt4 = 0xEF53;
  constexpr long kTmpfs = 0x01021994;
  struct statfs facts {};
  if (statfs(folder.c_str(), &facts) != 0) return "unknown";
  return facts.f_type == kExt4 ? "ext4" : facts.f_type == kTmpfs ? "tmpfs" : fmt::format("{:x}", facts.f_type);
}

// One file saved over and over where a world keeps its sections, each time with another record.
void SaveAFile(benchmark::State& state, const char* root) {
  const FolderOn folder(root);
  if (folder.Path().empty()) return state.SkipWithError("There is no room for a folder there.");
  Folders::SetCurrent(Folders::Under(folder.Path()));
  const fs::path file = folder.Path() / "worlds/1/r_1/sections/s_0_0";
  std::int64_t value = 0;
  const auto save = [&] {
    ++value;
    return SaveFile::WriteToCompressedFile(file, [&](ByteWriter& writer) {
      for (size_t i = 0; i < kRecordBytes / sizeof(value); ++i) writer.WriteInt64(value * static_cast<int64_t>(i));
    });
  };
  save();
  std::vector<double> times;
  for ([[maybe_unused]] auto each : state) {
    const Clock::time_point start = Clock::now();
    if (!save()) return state.SkipWithError("The save failed.");
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  state.counters["median µs"] = Median(std::move(times));
  state.SetLabel(FileSystemOf(folder.Path()));
  Folders::SetCurrent({});
}
BENCHMARK_CAPTURE(SaveAFile, disk, "/var/tmp")->Iterations(300);
BENCHMARK_CAPTURE(SaveAFile, memory, "/dev/shm")->Iterations(2000);

// Counts the calls that look at files (stat, lstat, fstat, fstatat, statx) or take them away, which the thread makes
// while it is watched.
class CallCount {
 public:
  bool Watching() const { return calls_.Watching(); }

  // The calls of each name, once it has stopped watching.
  std::map<std::string, long> Stop() {
    std::map<std::string, long> calls;
    for (const std::string& line : calls_.Stop()) {
      std::istringstream words(line);
      std::vector<std::string> fields;
      for (std::string word; words >> word;) fields.push_back(word);
      // "% time, seconds, usecs/call, calls, [errors,] syscall"
      if (fields.size() >= 5 && std::isdigit(static_cast<unsigned char>(fields[0][0])) && fields.back() != "total")
        calls[fields.back()] += std::stol(fields[3]);
    }
    return calls;
  }

 private:
  TracedCalls calls_{{"-c", "-e", "trace=%%stat,unlink,unlinkat"}};
};

// An autosave of six files: four sections that each changed, the world, which the camera changed, and the inventory.
void AutosaveSixFiles(benchmark::State& state) {
  constexpr int kSaves = 20;
  BenchGame game({.world = kWorld, .skipPixels = true});
  game.Until("Game");
  game.Frames(60);
  int edit = 0;
  const auto autosave = [&] {
    const Jelly jelly(static_cast<JellyType>(1 + ++edit % 3));
    for (int column = 10; column < 14; ++column)
      Jellies::JellyManager().DrawJellyAtPosition(jelly, Vector2(column * kSectionSize.X + 5, 40));
    GameCamera::Instance()->SetCurrentPosition(Vector2(edit % 3, 0));
    Jellies::SaveData();
  };
  autosave();
  for ([[maybe_unused]] auto each : state) {
    CallCount count;
    if (!count.Watching()) return state.SkipWithError("strace cannot watch the game.");
    for (int save = 0; save < kSaves; ++save) autosave();
    const std::map<std::string, long> calls = count.Stop();
    long looks = 0;
    long removals = 0;
    for (const auto& [name, times] : calls) (name.starts_with("unlink") ? removals : looks) += times;
    state.counters["stat calls"] = static_cast<double>(looks) / kSaves;
    state.counters["unlink calls"] = static_cast<double>(removals) / kSaves;
  }
  Goal(state, 42);
}
BENCHMARK(AutosaveSixFiles)->Iterations(1);

}  // namespace
}  // namespace kelmo
