/*
 * Exercises DataManager against real files: worlds and sections are saved, copied, packed and
 * damaged inside a data folder, then read back through the same interface. The fixture starts each
 * test with a default screenshot and one section to store. MakeWorld lays the ground, ListedIds
 * and PlayerFiles show what the game and the disk hold afterwards, and ExpectCopyOfTheWorld
 * decides whether a copy is whole. GameState outlives a test, so the fixture resets it at the end.
 */
#include "framework/persistence/data_manager.h"

#include <gmock/gmock.h>

#include "engine/io/log.h"
#include "framework/persistence/file_paths.h"
#include "framework/persistence/game_state.h"
#include "framework/persistence/section_io.h"
#include "support/asset_root.h"
#include "support/data_folder.h"
#include "support/odd_pictures.h"
#include "support/records.h"
#include "world/model/section_default.h"
#include "world/model/world.h"

namespace kelmo {
namespace {

namespace fs = std::filesystem;
using Records::Record;
using testing::ElementsAre;
using testing::IsEmpty;

class DataManagerTest : public testing::Test {
 protected:
  DataManagerTest() {
    EXPECT_TRUE(ReplaceFile(FilePaths::DefaultScreenshotPath(), AsBytes("picture")));
    section.objects = {{JObjectType::Lamp, {-90, -5}, true}};
  }
  // What the game holds between its scenes lives as long as the process: the next test starts as a new game does.
  ~DataManagerTest() override { GameState::Reset(); }

  // Everything is saved just once here, so the section's backup is still the empty one of a first
  // save. Tests that need a filled backup must save again.
  void MakeWorld(std::int64_t id) const {
    const auto world = World::CreateWorld(id);
    world->SavedPosition = {5, 6};
    DataManager::SaveWorld(*world);
    DataManager::SaveSection(id, 2, section);
  }

  void ExpectCopyOfTheWorld(std::int64_t id) const {
    const auto world = DataManager::LoadWorld(id);
    ASSERT_TRUE(world);
    EXPECT_EQ(world->SavedPosition, Vector2(5, 6));
    EXPECT_EQ(*DataManager::LoadSection(id, 2, section.columnRow).record, section);
    // The first 12 bytes are the four-byte format version, 7, and the eight-byte id. That 7 has
    // nothing to do with world 7, and a copy that kept its source's id would fail here.
    EXPECT_THAT(std::span<const std::uint8_t>(Records::Stored(FilePaths::WorldDataPath(id))).first(12),
                testing::ElementsAreArray(Record(7, id)));
  }

  // Keeps the order that ListWorlds gives, so that tests can check the sorting as well.
  static std::vector<std::int64_t> ListedIds() {
    std::vector<std::int64_t> ids;
    for (const WorldMetadata& world : DataManager::ListWorlds()) ids.push_back(world.Id);
    return ids;
  }

  // Directories are not listed, so an empty result means that no file is left, though empty
  // folders may be. The default screenshot is left out because the constructor puts it there for
  // every test. Sorting is needed since directory iteration has no fixed order.
  std::vector<fs::path> PlayerFiles() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path()))
      if (entry.is_regular_file() && entry.path() != FilePaths::DefaultScreenshotPath())
        files.push_back(entry.path().lexically_relative(folder.Path()));
    std::ranges::sort(files);
    return files;
  }

  // The folder must be declared before the assets, which take their path from it: members are
  // built in this order and destroyed in reverse.
  DataFolder folder;
  AssetsFrom assets{folder.Path() / "assets"};
  SectionRecord section = DefaultSection(true, {-3, -1});
};

TEST_F(DataManagerTest, AWorldIsADirectoryOfRecords) {
  MakeWorld(7);
  EXPECT_THAT(PlayerFiles(), ElementsAre("worlds/7/r_2/sections/s_-3_-1", "worlds/7/r_2/sections/s_-3_-1.bak",
                                         "worlds/7/screenshot.png", "worlds/7/world.data", "worlds/7/world.data.bak"));
  DataManager::RemoveWorld(7);
  EXPECT_THAT(PlayerFiles(), IsEmpty());
  MakeWorld(7);
  ExpectCopyOfTheWorld(7);
}

TEST_F(DataManagerTest, ListsWorldsByTheirNumbersTheLatestFirst) {
  EXPECT_THAT(ListedIds(), IsEmpty());
  // Only plain numbers without leading zeros count, so "007" is passed over like "12ab" and
  // "30.tmp". The order is by value: as text, "9" would come before "20" and "100".
  for (const char* name : {"9", "100", "20", "12ab", "ab", "007", "30.tmp"})
    fs::create_directories(FilePaths::WorldsPath() / name);
  // A number is not enough either: 55 is a file, not a directory, and must not be listed.
  ASSERT_TRUE(ReplaceFile(FilePaths::WorldsPath() / "55", {}));
  EXPECT_THAT(ListedIds(), ElementsAre(100, 20, 9));
}

TEST_F(DataManagerTest, ASectionUnderAnotherOnesNameIsDamaged) {
  MakeWorld(7);
  const fs::path sections = FilePaths::SectionBasePath(7, 2);
  // The copied bytes still say column -3, row -1, so asking for column 0, row 0 finds a record
  // that contradicts its file name.
  fs::copy(sections / "s_-3_-1", sections / "s_0_0");
  const auto loaded = DataManager::LoadSection(7, 2, {0, 0});
  EXPECT_FALSE(loaded.record);
  EXPECT_TRUE(loaded.corruptData);
}

// A section saved once has only the empty backup of its first save, which is damaged as the section is.
TEST_F(DataManagerTest, ADamagedSectionWithAnEmptyBackupIsNamedTwiceAndGivesNone) {
  MakeWorld(7);
  const fs::path file = FilePaths::SectionBasePath(7, 2) / "s_-3_-1";
  ASSERT_EQ(fs::file_size(FilePaths::BackupPathFromPath(file)), 0U);
  fs::resize_file(file, 5);
  std::vector<std::string> log;
  const Log::Listener listener([&](const Log::Line& line) { log.push_back(line.message); });
  const auto loaded = DataManager::LoadSection(7, 2, section.columnRow);
  EXPECT_FALSE(loaded.record);
  EXPECT_TRUE(loaded.corruptData);
  EXPECT_THAT(log, ElementsAre("Failed to decompress file worlds/7/r_2/sections/s_-3_-1",
                               "Failed to decompress file worlds/7/r_2/sections/s_-3_-1.bak"));
}

TEST_F(DataManagerTest, PremadeWorldsMadeInOneSecondAreEachTheirOwn) {
  MakeWorld(7);
  // With no picture of its own, the premade world must give its copies the default one, which
  // holds the bytes "picture".
  fs::remove(FilePaths::WorldScreenshotPath(7));
  // This makes the parent folders that the rename needs. The rename may then take the place of the
  // new directory because it is empty.
  fs::create_directories(FilePaths::PremadeWorldPath("Garden"));
  fs::rename(FilePaths::WorldBasePath(7), FilePaths::PremadeWorldPath("Garden"));

  const std::int64_t first = DataManager::NewWorldFromPremade("Garden");
  const std::int64_t second = DataManager::NewWorldFromPremade("Garden");
  EXPECT_THAT(ListedIds(), ElementsAre(second, first));
  ExpectCopyOfTheWorld(second);
  EXPECT_EQ(AsText(*ReadFile(FilePaths::WorldScreenshotPath(second))), "picture");

  // Its backup, too, is the copy's and not the premade world's.
  fs::remove(FilePaths::WorldDataPath(first));
  EXPECT_EQ(DataManager::LoadWorld(first)->Id(), first);
}

TEST_F(DataManagerTest, AWorldIsWhatItsRecordSaysItIs) {
  MakeWorld(7);
  // Only the directory changes its number. The record inside still says 7, and Id() follows the
  // record.
  fs::rename(FilePaths::WorldBasePath(7), FilePaths::WorldBasePath(8));
  EXPECT_EQ(DataManager::LoadWorld(8)->Id(), 7);
}

TEST_F(DataManagerTest, ADirectoryCopyNeverReplacesAFile) {
  MakeWorld(7);
  const fs::path copy = folder.Path() / "copy";
  // With false as the last argument only the files at the top level are copied, so r_2 stays
  // behind.
  DataManager::DirectoryCopy(FilePaths::WorldBasePath(7), copy, false);
  EXPECT_THAT(PlayerFiles(), testing::IsSupersetOf({"copy/screenshot.png", "copy/world.data", "copy/world.data.bak"}));
  EXPECT_FALSE(fs::exists(copy / "r_2"));

  ASSERT_TRUE(ReplaceFile(copy / "world.data", AsBytes("mine")));
  EXPECT_THROW(DataManager::DirectoryCopy(FilePaths::WorldBasePath(7), copy, true), std::runtime_error);
  EXPECT_EQ(AsText(*ReadFile(copy / "world.data")), "mine");
  EXPECT_THROW(DataManager::DirectoryCopy(folder.Path() / "nowhere", copy, true), std::runtime_error);
}

TEST_F(DataManagerTest, AMissingOrUnreadablePremadeWorldMakesNothing) {
  // This record ends after its version number, and 8 is a version that the world reader refuses.
  // The id 0 stands for no world made.
  Records::Store(FilePaths::PremadeWorldPath("Broken") / "world.data", Record(8));
  for (const char* name : {"Missing", "Broken"}) EXPECT_EQ(DataManager::NewWorldFromPremade(name), 0);
  EXPECT_TRUE(fs::is_empty(FilePaths::WorldsPath()));
}

TEST_F(DataManagerTest, AWorldTravelsAsAPack) {
  MakeWorld(7);
  ASSERT_TRUE(ReplaceFile(FilePaths::WorldBasePath(7) / "world.data.meta", {}));
  DataManager::SaveMyKelmoWorld(folder.Path() / "pack", 7);

  const std::int64_t id = DataManager::NewWorldFromCompressedData(*ReadFile(folder.Path() / "pack"));
  EXPECT_THAT(ListedIds(), ElementsAre(id, 7));
  ExpectCopyOfTheWorld(id);
  EXPECT_FALSE(fs::exists(FilePaths::WorldBasePath(id) / "world.data.meta"));
  EXPECT_FALSE(fs::exists(FilePaths::TemporaryWorldPath(id)));
}

TEST_F(DataManagerTest, APackBringsNoThumbnailThatCostsMoreThanAThumbnailMay) {
  using namespace OddPictures;
  MakeWorld(7);
  // A peak never goes down, so it is taken before the first picture is loaded and compared after
  // the last.
  const int64_t before = PeakMegabytes();
  for (const Bytes& picture : {DrawingBehindAJpegStart(), JpegClaiming(2049, 2048)}) {
    ASSERT_TRUE(ReplaceFile(FilePaths::WorldScreenshotPath(7), picture));
    DataManager::SaveMyKelmoWorld(folder.Path() / "pack", 7);
    // The pack itself is accepted and gives a world; only its picture is missing afterwards.
    const std::int64_t id = DataManager::NewWorldFromCompressedData(*ReadFile(folder.Path() / "pack"));
    PictureWork::Job screenshot = DataManager::LoadWorldScreenshot(id);
    // Without this wait, an empty Take could just mean that the job had not finished.
    PictureWork::WaitUntilIdle();
    EXPECT_FALSE(screenshot.Take());
  }
  EXPECT_LT(PeakMegabytes() - before, 50);
}

TEST_F(DataManagerTest, AHostilePackIsRefusedAndLeavesNothingBehind) {
  MakeWorld(7);
  const Bytes content = *ReadFile(FilePaths::WorldDataPath(7));
  DataManager::RemoveWorld(7);
  const Bytes worldFile = Record("world.data", static_cast<int>(content.size()), content);
  // A directory in a pack is a count of subdirectories, each a name followed by its own contents,
  // then a count of files, each a name, a size and its bytes. Here one named directory holds the
  // one-byte file "x", and a valid world.data follows it, so the name is all that varies.
  const auto withDirectory = [&](std::string_view name) { return Record(1, name, 0, 1, "x", 1, 'x', 1, worldFile); };
  Bytes nested = Record(0, 0);
  // Each turn wraps the last result in another directory "d", giving 20 levels with a world.data
  // beside each.
  for (int depth = 0; depth < 20; ++depth) nested = Record(1, "d", nested, 1, worldFile);

  // In turn: no bytes, no world file, a second file that is announced but absent, sizes below zero
  // and beyond the data, a file name that climbs out, directory names that are no plain name, and
  // too deep a nesting. The explicit length 3 keeps the zero byte in the last name.
  for (const Bytes& pack :
       {Bytes(), Record(0, 0), Record(0, 2, worldFile), Record(0, 2, worldFile, "x", -1),
        Record(0, 2, worldFile, "x", 1 << 30), Record(0, 2, worldFile, "../x", 1, 'x'), withDirectory(".."),
        withDirectory("."), withDirectory(""), withDirectory("a\\b"), withDirectory({"..\0", 3}), nested}) {
    EXPECT_THROW(DataManager::NewWorldFromCompressedData(pack), DamagedData);
    EXPECT_THAT(PlayerFiles(), IsEmpty());
    EXPECT_THAT(ListedIds(), IsEmpty());
  }
  // The same layout with an ordinary name is accepted, which shows that the names above were what
  // got those packs refused.
  EXPECT_NO_THROW(DataManager::NewWorldFromCompressedData(withDirectory("fine")));
}

TEST_F(DataManagerTest, ApplicationDataIsWrittenOnlyWhenItChanges) {
  // Preparing a world and reading a counter that does not exist must not create a file.
  GameState::PrepareNewWorld(1);
  EXPECT_TRUE(GameState::ShouldShowTutorial());
  EXPECT_EQ(GameState::GetCounterValue("Absent"), 0);
  EXPECT_THAT(PlayerFiles(), IsEmpty());

  GameState::IncrementCounter("Shown");
  GameState::SetHasShownTutorial();
  // Drops what is held in memory, so the values compared next have to come from disk.
  GameState::Reset();
  EXPECT_EQ(GameState::GetApplicationData(),
            (ApplicationData{.HasShownTutorial = true, .NamedCounters = {{"Shown", 1}}}));

  // A count read from a file may be anything, and counts on round.
  GameState::GetApplicationData().NamedCounters["Shown"] = std::numeric_limits<int>::max();
  // Goes from 2147483647 to -2147483648. Plain signed addition would be undefined at this point.
  GameState::IncrementCounter("Shown");
  EXPECT_EQ(GameState::GetCounterValue("Shown"), std::numeric_limits<int>::min());
}

}  // namespace
}  // namespace kelmo
