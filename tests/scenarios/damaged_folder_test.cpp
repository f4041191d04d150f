/*
 * Damages the files of a saved world, opens it again from the grid and checks what is shown,
 * logged and left on disk. BuildAndSave makes a world whose files and backups differ by one jelly
 * of each colour, so a test can tell which of the two was loaded. Damage is done while the world
 * is closed. Waits of 5.1 seconds let the game save by itself, and State().log then holds the
 * messages since the last call, so a message that comes once is missing from the next reading.
 */
#include <sys/stat.h>

#include "engine/host/engine.h"
#include "framework/orders/order_manager.h"
#include "framework/persistence/data_manager.h"
#include "framework/persistence/file_paths.h"
#include "framework/persistence/game_state.h"
#include "interface/inventory/inventory_manager.h"
#include "sharing/menus/world_select.h"
#include "support/records.h"
#include "support/world_play.h"
#include "world/model/section_default.h"

namespace kelmo {
namespace {

namespace fs = std::filesystem;
using enum JellyType;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The child's world, with its data folder damaged as a full disk, a bad card, a sync tool or a curious child would
// damage it, and opened again from its cell on the grid.
class DamagedFolder : public WorldPlay {
 protected:
  static fs::path WorldFile() { return FilePaths::WorldDataPath(1); }
  static fs::path Sections() { return FilePaths::SectionBasePath(1, 1); }
  static fs::path SectionFile() { return Sections() / "s_0_0"; }
  static fs::path Backup(const fs::path& file) { return FilePaths::BackupPathFromPath(file); }
  // As the log names it.
  std::string Named(const fs::path& file) const { return file.lexically_relative(Data()).native(); }

  // FromWorld is set before the scene opens, and the tap on the cell takes the same way in as a
  // child would, so the loading and its messages are those of real play.
  void OpenFromTheGrid() {
    Close();
    WorldSelect::FromWorld = true;
    OpenScene("WorldSelect");
    Do("until WorldSelect; wait 1; tap @WorldCell; until Game; wait 1");
  }

  // Two saves, so that every file has a backup that holds a world too.
  void BuildAndSave() {
    Paint(Red, 1, 1);
    Paint(Yellow, 40, 1);
    Jellies::SaveData();
    Paint(Red, 2, 1);
    Paint(Yellow, 41, 1);
    Close();
  }

  // Reads the file, not the world in play. The cell is in world coordinates and must lie in the
  // section given; the section's origin is taken off and the rest counted row by row. Without a
  // record the result is 0, the same as an empty cell.
  static std::int64_t OnDisk(Vector2i cell, Vector2i columnRow = {0, 0}) {
    const auto loaded = DataManager::LoadSection(1, 1, columnRow);
    const Vector2i local = cell - columnRow * kSectionSize;
    return loaded.record ? loaded.record->cells.at(local.X + local.Y * kSectionSize.X) : 0;
  }

  // Loads the orders and writes them out again, so that two lists can be compared byte by byte.
  // That also works for a time that is not a number, which would not equal itself.
  static Bytes OrdersOnDisk() {
    ByteWriter writer;
    DataManager::LoadWorld(1)->OrderManager().Write(writer);
    return writer.Bytes();
  }

  static std::vector<std::string> Lines(const std::vector<std::string>& log, std::string_view part) {
    std::vector<std::string> lines;
    std::ranges::copy_if(log, std::back_inserter(lines),
                         [&](const std::string& line) { return line.find(part) != std::string::npos; });
    return lines;
  }
};

TEST_F(DamagedFolder, AFolderWhereABackupOrADraftShouldBeNeverStopsTheSave) {
  BuildAndSave();
  int step = 0;
  const auto draft = [](const fs::path& file) { return fs::path(file.native() + ".tmp"); };
  for (const fs::path& obstacle : {Backup(WorldFile()), draft(Backup(WorldFile())), draft(WorldFile()),
                                   Backup(SectionFile()), draft(Backup(SectionFile())), draft(SectionFile())}) {
    const std::string name = Named(obstacle);
    SCOPED_TRACE(name);
    fs::remove(obstacle);
    // A folder with something in it can be neither removed like a file nor replaced by a rename,
    // so the save really has to find a way round.
    fs::create_directories(obstacle / "holiday");
    OpenFromTheGrid();
    ASSERT_EQ(At(2, 1), Jelly(Red, JellyConnection::Left));

    // Each save goes round it, and says so once.
    for (int save = 0; save < 2; ++save, ++step) {
      // Each save gets a new cell and a new position, so both the section and the world record
      // have changes to write. Six obstacles with three saves each use steps 0 to 17, and no cell
      // is painted twice.
      Paint(Yellow, static_cast<float>(step % 20), 20);
      View().SetCurrentPosition({static_cast<float>(step), 2});
      Do("wait 5.1");
      EXPECT_EQ(Jelly(OnDisk({step % 20, 20})).CompoundType, CompoundType(Yellow));
      EXPECT_EQ(DataManager::LoadWorld(1)->SavedPosition, Vector2(static_cast<float>(step), 2));
      // The first save reports the obstacle and the second stays silent, although the folder is
      // still there.
      EXPECT_EQ(Lines(State().log, "is in the way"),
                std::vector<std::string>(save == 0 ? 1 : 0, name + " is in the way, so the save goes round it"));
    }

    // Once it is gone, the save takes the full way again: each backup holds the record before.
    fs::remove_all(obstacle);
    // Read before the next save, because these are the bytes that should then turn up in the
    // backups.
    const std::optional<Bytes> before[] = {ReadFile(WorldFile()), ReadFile(SectionFile())};
    Paint(Yellow, static_cast<float>(step++ % 20), 20);
    View().SetCurrentPosition({-5, 2});
    Do("wait 5.1");
    EXPECT_EQ(ReadFile(Backup(WorldFile())), before[0]);
    EXPECT_EQ(ReadFile(Backup(SectionFile())), before[1]);
    EXPECT_THAT(State().log, IsEmpty());
    Close();
    // Two sections, each with its file and its backup, make four. A draft that stayed would be a
    // fifth.
    EXPECT_EQ(std::ranges::distance(fs::directory_iterator(Sections())), 4) << "a draft was left behind";
  }
  OpenFromTheGrid();
  // Looks for the jellies of all 18 saves, so that none was lost while an obstacle stood in the
  // way.
  for (int x = 0; x < step; ++x) EXPECT_TRUE(At(static_cast<float>(x), 20)) << x;
  EXPECT_EQ(State().camera->x, -5);
}

// A sync tool's folder, say, in the place of a file: the loader then takes the backup, and so the save writes there.
TEST_F(DamagedFolder, AFileThatCannotBeReplacedKeepsEveryVisitInItsBackup) {
  BuildAndSave();
  // Counted once here and once more in the last case, so the saved number has to be 2.
  GameState::IncrementCounter("Visits");
  struct Case {
    fs::path file;
    std::function<void()> play;
    std::function<bool()> kept;
  };
  const CompoundType pattern(Yellow);
  for (const Case& each : {
           Case{WorldFile(),
                [] {
                  View().SetCurrentPosition({-5, 2});
                },
                [] { return DataManager::LoadWorld(1)->SavedPosition == Vector2(-5, 2); }},
           Case{FilePaths::InventoryPath(), [&] { Jellies::InventoryManager().AddItem(pattern); },
                [&] { return DataManager::LoadInventory()->HasItem(pattern); }},
           Case{FilePaths::ApplicationDataPath(), [] { GameState::IncrementCounter("Visits"); },
                [] { return DataManager::LoadApplicationData()->NamedCounters["Visits"] == 2; }},
       }) {
    const std::string name = Named(each.file);
    SCOPED_TRACE(name);
    // The good file becomes the backup and a folder takes its place, so the backup is all the
    // loader can use and all the save can write.
    fs::rename(each.file, Backup(each.file));
    fs::create_directories(each.file / "holiday");
    OpenFromTheGrid();
    each.play();
    for (int save = 0; save < 2; ++save) {
      Do("wait 5.1");
      EXPECT_EQ(Lines(State().log, "is in the way"),
                std::vector<std::string>(save == 0 ? 1 : 0, name + " is in the way, so the save goes round it"));
      EXPECT_THAT(Lines(State().log, "Failed to write"), IsEmpty());
    }
    Close();
    // With the folder gone there is just the backup to load, so kept() shows whether the play
    // reached it.
    fs::remove_all(each.file);
    EXPECT_TRUE(each.kept());
  }
}

TEST_F(DamagedFolder, AWorldOfBackupsAloneWritesItsFilesAgainAtItsFirstSave) {
  BuildAndSave();
  const Bytes section = Records::Stored(Backup(SectionFile()));
  for (const fs::path& file : {WorldFile(), SectionFile()}) fs::remove(file);

  OpenFromTheGrid();
  EXPECT_EQ(At(1, 1), Jelly(Red));
  Do("wait 5.1");
  EXPECT_TRUE(fs::exists(WorldFile()));
  // Nothing was painted after opening, yet the missing file is written again with the same record
  // as the backup.
  EXPECT_EQ(Records::Stored(SectionFile()), section);
  EXPECT_THAT(State().log, IsEmpty());
}

TEST_F(DamagedFolder, AFileOrFolderThatCannotBeReadIsNamedAndNeverSavedOver) {
  BuildAndSave();
  struct Case {
    const char* what;
    fs::path unreadable;
    std::function<void(const fs::path&)> damage;
    std::string reason;
  };
  // A link that points to its own name can be followed for ever, so opening it fails with an
  // error, although the link itself exists.
  const auto loop = [](const fs::path& path) { fs::create_symlink(path.filename(), path); };
  const auto pipe = [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); };
  const auto file = [](const fs::path& path) { ASSERT_TRUE(ReplaceFile(path, AsBytes("notes"))); };
  for (const Case& each : {
           Case{"a sections folder that is a loop of links", Sections(), loop, "Too many levels of symbolic links"},
           Case{"a section that is a loop of links", SectionFile(), loop, "Too many levels of symbolic links"},
           Case{"a section that is a pipe", SectionFile(), pipe, "Operation not supported"},
           Case{"a file where the sections folder should be", Sections(), file, "Not a directory"},
       }) {
    SCOPED_TRACE(each.what);
    const fs::path kept = Data() / "kept";
    fs::rename(each.unreadable, kept);
    // The section's backup is moved away too. Left in place it would be loaded instead, and the
    // section would not count as unreadable.
    if (each.unreadable == SectionFile()) fs::rename(Backup(SectionFile()), Backup(kept));
    each.damage(each.unreadable);
    // symlink_status looks at the link itself, where status would try to follow the loop.
    const fs::file_type damaged = fs::symlink_status(each.unreadable).type();

    OpenFromTheGrid();
    EXPECT_THAT(State().log, ElementsAre("Failed to read " + Named(each.unreadable) + ": " + each.reason));
    EXPECT_FALSE(At(1, 1));
    Paint(Red, 4, 4);
    Do("wait 5.1");
    // The section opens empty, and the new jelly gives the game something to save. It must refuse,
    // say so once, and keep quiet at the next save.
    EXPECT_THAT(State().log, ElementsAre(HasSubstr("Saved nothing over worlds/1/r_1/sections/s_0_0")));
    Do("wait 5.1");
    EXPECT_THAT(State().log, IsEmpty());
    Close();
    EXPECT_EQ(fs::symlink_status(each.unreadable).type(), damaged);
    std::error_code unreadable;
    // No backup may have been written either. The error code is needed because looking through a
    // looped folder fails and would otherwise throw.
    EXPECT_NE(fs::symlink_status(Backup(SectionFile()), unreadable).type(), fs::file_type::regular);

    // The child's work was there all along.
    fs::remove(each.unreadable);
    fs::rename(kept, each.unreadable);
    if (each.unreadable == SectionFile()) fs::rename(Backup(kept), Backup(SectionFile()));
    OpenFromTheGrid();
    EXPECT_EQ(At(2, 1), Jelly(Red, JellyConnection::Left));
    EXPECT_THAT(State().log, IsEmpty());
    Close();
  }
}

TEST_F(DamagedFolder, AWorldRecordThatCannotBeReadIsNeverSavedOverButItsSectionsOpen) {
  BuildAndSave();
  fs::remove(WorldFile());
  fs::remove(Backup(WorldFile()));
  // With the backup gone as well, no world record can be read at all. The sections are separate
  // files, so the jellies must still appear.
  ASSERT_EQ(mkfifo(WorldFile().c_str(), 0600), 0);
  OpenFromTheGrid();
  EXPECT_EQ(At(2, 1), Jelly(Red, JellyConnection::Left));
  Do("wait 5.1");
  EXPECT_THAT(State().log, ElementsAre("Failed to read worlds/1/world.data: Operation not supported",
                                       "Saved nothing over worlds/1/world.data, which could not be read"));
  Close();
  EXPECT_TRUE(fs::is_fifo(WorldFile()));
}

// Nothing built could be saved there, so the game does not start on it.
TEST_F(DamagedFolder, AWorldsFolderThatCannotBeReadStopsTheStartWithItsNameAndComesBackWhole) {
  BuildAndSave();
  const fs::path worlds = FilePaths::WorldsPath();
  fs::rename(worlds, Data() / "kept");
  fs::create_symlink(worlds.filename(), worlds);
  WorldSelect::FromWorld = true;
  // The start has to fail with the folder's full path and the system's reason, in place of opening
  // an empty grid.
  EXPECT_THAT([&] { OpenScene("WorldSelect"); },
              testing::ThrowsMessage<UnwritableFolder>(fmt::format(
                  "The folder {} cannot be written to: Too many levels of symbolic links.", worlds.native())));

  fs::remove(worlds);
  fs::rename(Data() / "kept", worlds);
  OpenFromTheGrid();
  // The refused start must have left the moved folder as it was; (2, 1) shows that the newest save
  // is still there.
  EXPECT_EQ(At(2, 1), Jelly(Red, JellyConnection::Left));
}

TEST_F(DamagedFolder, EveryDamagedFileIsNamedFromTheDataFolder) {
  BuildAndSave();
  // Cut to 10 bytes, the world record cannot be decompressed. The section is damaged in another
  // way: it can be unpacked but has the wrong number of cells.
  fs::resize_file(WorldFile(), 10);
  Records::Store(SectionFile(), Records::Record(1, 5));
  OpenFromTheGrid();
  EXPECT_THAT(State().log, testing::IsSupersetOf({
                               "Failed to decompress file worlds/1/world.data",
                               "Failed to read worlds/1/r_1/sections/s_0_0: a section has the wrong number of cells",
                           }));
  // A red jelly with no neighbour to the right is the state of the first save, so it was the
  // backup that was loaded.
  EXPECT_EQ(At(1, 1), Jelly(Red));
}

TEST_F(DamagedFolder, WhatALaterVersionWroteIsKeptAsItWas) {
  // Cells of a kind that this game has no blueprint for, a lamp that stands in the next section, and orders of a
  // jelly kind and an object type that it does not know, and one whose time left is no number.
  constexpr std::int64_t kUnknown = 0x63'00;
  const auto index = [](int x, int y) { return static_cast<std::size_t>(x + y * kSectionSize.X); };
  Close();
  SectionRecord section = DefaultSection(true, {0, 0});
  section.cells[index(2, 1)] = section.cells[index(6, 1)] = kUnknown;
  section.objects = {{JObjectType::Lamp, {40, 0}}};
  DataManager::SaveSection(1, 1, section);
  const std::unique_ptr<World> world = DataManager::LoadWorld(1);
  world->OrderManager().PlaceOrder<SpawnJellyOrder>().Init(kUnknown, 1, {3, 3}, 1, 0, JellyAnimationFlag::NONE);
  world->OrderManager().PlaceOrder<SpawnObjectOrder>().Init(static_cast<JObjectType>(500), 1, {4, 3}, 1);
  world->OrderManager().PlaceOrder<SpawnJellyOrder>().Init(
      Jelly(Red).DataAsInt64(), 1, {5, 3}, std::numeric_limits<float>::quiet_NaN(), 0, JellyAnimationFlag::NONE);
  world->OrderManager().Process();
  DataManager::SaveWorld(*world);
  // Taken from the file before play, so the last check compares what the game writes with what it
  // was given.
  const Bytes orders = OrdersOnDisk();

  OpenFromTheGrid();
  // Longer than the delay of 1 given to the first two orders, so they fall due during play and
  // must still be kept, without a message.
  Do("wait 3");
  EXPECT_THAT(State().log, IsEmpty());
  EXPECT_FALSE(At(2, 1));
  EXPECT_FALSE(At(5, 3));
  // In play the lamp turns up near (0, 0), while its record on disk must go on saying {40, 0}.
  EXPECT_THAT(ObjectsNear(0, 0), ElementsAre(JObjectType::Lamp));
  EXPECT_THAT(ObjectsNear(40, 0), IsEmpty());
  // One unknown cell is built over and emptied again, which forgets it.
  Paint(Yellow, 6, 1);
  Remove(6, 1);
  Close();

  // The cell nobody touched keeps its unknown value though it looked empty in play. The one built
  // over and cleared is truly empty, so the old value does not come back.
  EXPECT_EQ(OnDisk({2, 1}), kUnknown);
  EXPECT_EQ(OnDisk({6, 1}), 0);
  EXPECT_THAT(DataManager::LoadSection(1, 1, {0, 0}).record->objects,
              ElementsAre(JObjectRecord{JObjectType::Lamp, {40, 0}}));
  EXPECT_EQ(OrdersOnDisk(), orders);
}

}  // namespace
}  // namespace kelmo
