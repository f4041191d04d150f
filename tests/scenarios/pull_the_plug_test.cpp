// Kills the game outright while it builds and saves. For a long run: --gtest_repeat=50 --gtest_shuffle, in which
// each repeat has another seed.
#include <gmock/gmock.h>

#include <chrono>
#include <random>
#include <thread>

#include "driver/temporary_folder.h"
#include "engine/io/files.h"
#include "engine/pictures/image.h"
#include "framework/persistence/data_manager.h"
#include "framework/persistence/file_paths.h"
#include "framework/persistence/section_io.h"
#include "framework/settings/settings_hub.h"
#include "support/game_process.h"
#include "world/model/section_manager.h"
#include "world/model/world.h"

namespace kelmo {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class PullThePlug : public testing::Test {
 protected:
  // Taps go to and fro between two sections, above the characters' heads.
  static constexpr int kTapsAWorld = 24;
  static Vector2i CellOfTap(int tap) { return {tap % 2 ? tap / 2 % 6 : -1 - tap / 2 % 6, 3 + tap / 12}; }

  void SetUp() override { Folders::SetCurrent(Folders::Under(data_.Path())); }

  int Below(int end) { return static_cast<int>(chance_() % end); }

  // One life of the game, in the newest world. Notes how many of that world's taps it may not have lost, and how
  // many it made.
  void PlayAndDie() {
    if (kept_.empty() || kept_.back() > kTapsAWorld - 10) kept_.push_back(0);
    tapped_ = kept_.back();
    GameProcess game(data_.Path(), static_cast<int>(kept_.size()));
    if (Below(8) == 0) return DieDuring(game, "until Game");
    Timed(game, "until Game");
    game.Do("wait 1");
    EXPECT_THAT(game.Do("state"), testing::HasSubstr(R"("log":[])"));

    // A tap a second, each of which has landed before the next.
    const int taps = 1 + Below(9);
    tapped_ = kept_.back() + taps;
    for (int tap = 0; tap < taps; ++tap) {
      const Vector2i cell = CellOfTap(kept_.back() + tap);
      game.Do(fmt::format("tap cell:{},{}", cell.X, cell.Y));
      game.Do("frames 56");
    }
    kept_.back() += std::max(taps - CeilToInt(SettingsHub().SaveIntervalSeconds) - 1, 0);
    // A pause is all saving. The longer wait always holds an autosave.
    DieDuring(game, Below(4) ? "pause" : "wait 5.1");
  }

  void Timed(GameProcess& game, const std::string& command) {
    const auto start = Clock::now();
    game.Do(command);
    durations_[command] = Clock::now() - start;
  }

  // At a random share of the time that the command took before. The first time is for measuring.
  void DieDuring(GameProcess& game, const std::string& command) {
    if (!durations_.contains(command)) return Timed(game, command);
    game.Begin(command);
    std::this_thread::sleep_for(durations_[command] * Below(1000) / 1000);
  }

  static int SavedTaps(int world) {
    int count = 0;
    for (; count < kTapsAWorld; ++count) {
      const Vector2i cell = CellOfTap(count);
      const Vector2i columnRow = SectionManager::ColumnRowAtPosition(cell.ToVector2());
      const auto loaded = DataManager::LoadSection(world, World::OutdoorRealmId, columnRow);
      EXPECT_FALSE(loaded.corruptData);
      const Vector2i local = cell - columnRow * kSectionSize;
      if (!loaded.record || loaded.record->cells[local.X + local.Y * kSectionSize.X] == 0) break;
    }
    return count;
  }

  void ExpectEveryWorldToBeWhole() {
    for (int world = 1; world <= std::ssize(kept_); ++world) {
      const int saved = SavedTaps(world);
      EXPECT_GE(saved, kept_[world - 1]) << "world " << world;
      kept_[world - 1] = saved;
      if (saved == 0) continue;
      EXPECT_TRUE(DataManager::LoadWorld(world));
      EXPECT_TRUE(Image::Decode(ReadFile(FilePaths::WorldScreenshotPath(world)).value_or(Bytes())));
    }
  }

  // A kill never leaves a record to its backup alone.
  void ExpectEveryBackupBesideItsFile() const {
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(data_.Path()))
      if (file.path().extension() == ".bak") EXPECT_TRUE(fs::exists(fs::path(file.path()).replace_extension())) << file;
  }

  bool HasDraftSince(fs::file_time_type time) const {
    return std::ranges::any_of(fs::recursive_directory_iterator(data_.Path()), [&](const fs::directory_entry& file) {
      return file.path().extension() == ".tmp" && file.last_write_time() > time;
    });
  }

  TemporaryFolder data_;
  std::mt19937 chance_{
      static_cast<unsigned>(GTEST_FLAG_GET(shuffle) ? testing::UnitTest::GetInstance()->random_seed() : 1)};
  std::vector<int> kept_;  // For each world.
  int tapped_ = 0;         // In the newest.
  std::map<std::string, Clock::duration> durations_;
};

TEST_F(PullThePlug, EveryWorldOpensAgainAndAtMostTheLastSaveIntervalIsLost) {
  constexpr int kKills = 10;
  int caughtWriting = 0;
  int mostLost = 0;
  for (int kill = 0; kill < kKills && !HasFailure(); ++kill) {
    const auto born = fs::file_time_type::clock::now();
    PlayAndDie();
    caughtWriting += HasDraftSince(born) ? 1 : 0;
    ExpectEveryBackupBesideItsFile();
    ExpectEveryWorldToBeWhole();
    mostLost = std::max(mostLost, tapped_ - kept_.back());
  }
  fmt::print("{} kills, {} of them with a file half written; at most {} taps lost, one a second\n", kKills,
             caughtWriting, mostLost);
}

// Jellies and objects are in no section while a finger holds them, however long ago they were built. Two fingers
// hold one of each from the left section over the right through an autosave, and the game is killed.
TEST_F(PullThePlug, WhatAFingerHoldsIsSavedWhereItWasTakenFromUntilItIsPutDown) {
  constexpr int kWorld = 1;
  const auto saved = [](Vector2i columnRow) {
    std::unique_ptr<SectionRecord> record = DataManager::LoadSection(kWorld, World::OutdoorRealmId, columnRow).record;
    return record ? std::optional(*record) : std::nullopt;
  };
  const auto start = [&] {
    auto game = std::make_unique<GameProcess>(data_.Path(), kWorld);
    for (const char* command : {"until Game", "wait 1"}) game->Do(command);
    return game;
  };
  const auto play = [](GameProcess& game, std::initializer_list<std::string_view> commands) {
    for (const std::string_view command : commands) game.Do(command);
  };
  constexpr Vector2i kLeft{-1, 0};
  constexpr Vector2i kRight{0, 0};
  const auto jelly = [](const SectionRecord& section, Vector2i cell) {
    const Vector2i local = cell - section.columnRow * kSectionSize;
    return section.cells[static_cast<std::size_t>(local.X + local.Y * kSectionSize.X)];
  };

  auto game = start();
  play(*game,
       {"tap cell:-2,3", "tap cell:-1,3", "tap @InventoryToggle", "wait 1", "tap @InventoryTab/2", "wait 0.5",
        "drag @InventoryItem cell:-6,0", "tap @InventoryToggle", "wait 1", "pause", "resume", "wait 1", "state"});
  const std::optional<SectionRecord> built = saved(kLeft);
  ASSERT_TRUE(built);
  ASSERT_EQ(built->objects.size(), 1);
  ASSERT_NE(jelly(*built, {-1, 3}), 0);
  const std::optional<SectionRecord> empty = saved(kRight);

  play(*game, {"down 0 cell:-1,3", "move 0 cell:2,3 20", "down 1 cell:-6,0", "move 1 cell:4,0 20"});
  EXPECT_THAT(game->Do("state"),
              testing::AllOf(testing::HasSubstr("JellyGrab"), testing::HasSubstr("PickUpItemFromInventory")));
  game->Do("wait 6");
  game.reset();
  EXPECT_EQ(saved(kLeft), built);
  EXPECT_EQ(saved(kRight), empty);

  // Put down in the other section, they are saved there and no longer where they were.
  game = start();
  EXPECT_THAT(game->Do("state"), testing::HasSubstr(R"("log":[])"));
  play(*game, {"drag cell:-1,3 cell:2,3", "drag cell:-6,0 cell:4,0", "wait 6"});
  game.reset();
  const std::optional<SectionRecord> left = saved(kLeft);
  const std::optional<SectionRecord> right = saved(kRight);
  ASSERT_TRUE(left && right);
  EXPECT_EQ(jelly(*left, {-1, 3}), 0);
  EXPECT_EQ(left->objects.size(), 0);
  EXPECT_NE(jelly(*right, {2, 3}), 0);
  EXPECT_EQ(right->objects.size(), 1);
}

}  // namespace
}  // namespace kelmo
