#include <map>
#include <regex>
#include <set>

#include "driver/temporary_folder.h"
#include "engine/io/held_folder.h"
#include "framework/persistence/data_manager.h"
#include "framework/persistence/file_paths.h"
#include "growth/tools/facade.h"
#include "support/traced_calls.h"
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

class Saving : public WorldPlay {
 protected:
  static fs::path SectionFile() { return FilePaths::SectionBasePath(1, 1) / "s_0_0"; }

  // What a cell of the section at the origin holds on disk.
  static Jelly OnDisk(int x, int y) {
    const auto loaded = DataManager::LoadSection(1, 1, {0, 0});
    return Jelly(loaded.record ? loaded.record->cells.at(x + y * kSectionSize.X) : 0);
  }

  void LookAt(Vector2 position) {
    View().SetCurrentPosition(position);
    Do("frames 2");
  }

  // Every file below a folder, with what it holds.
  static std::map<fs::path, Bytes> Files(const fs::path& folder) {
    std::map<fs::path, Bytes> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
      if (entry.is_regular_file()) files[entry.path().lexically_relative(folder)] = ReadFile(entry.path()).value();
    }
    return files;
  }
};

// Where her worlds live is the player's to choose: a folder of the game's that she moved to another disk and linked
// back is saved where her link leads.
TEST_F(Saving, AFolderThatThePlayerMovedAndLinkedBackKeepsWhatIsBuiltInIt) {
  const TemporaryFolder elsewhere;
  const std::array moved{"worlds", "worlds/1", "application"};
  for (int each = 0; each < std::ssize(moved); ++each) {
    SCOPED_TRACE(moved[each]);
    const fs::path folder = Data() / moved[each];
    const fs::path there = elsewhere.Path() / std::to_string(each);
    Close();
    fs::rename(folder, there);
    fs::create_directory_symlink(there, folder);

    const auto x = static_cast<float>(each * 2);
    OpenWorld();
    Paint(Red, x, 9);
    Do("wait 5.1");
    Close();
    OpenWorld();
    EXPECT_EQ(At(x, 9), Jelly(Red));
    EXPECT_THAT(State().log, IsEmpty());
    Close();
    EXPECT_TRUE(fs::is_symlink(folder));
    EXPECT_FALSE(Files(there).empty());

    fs::remove(folder);
    fs::rename(there, folder);
    OpenWorld();
  }
}

// So is a save file of hers that she moved and linked back: each save goes where the link leads, by a draft there,
// and the backup stays beside the link, where the game looks for it.
TEST_F(Saving, AFileThatThePlayerMovedAndLinkedBackIsSavedWhereTheLinkLeads) {
  const TemporaryFolder elsewhere;
  const fs::path world = FilePaths::WorldDataPath(1);
  struct Case {
    fs::path file;
    fs::path there;
    fs::path link;  // as she wrote it
  };
  for (const Case& each : {
           Case{world, elsewhere.Path() / "world.data", elsewhere.Path() / "world.data"},
           Case{SectionFile(), elsewhere.Path() / "s_0_0",
                fs::relative(elsewhere.Path(), SectionFile().parent_path()) / "s_0_0"},
       }) {
    SCOPED_TRACE(each.file);
    Paint(Red, 1, 9);
    Close();
    fs::rename(each.file, each.there);
    fs::create_symlink(each.link, each.file);
    const Bytes before = ReadFile(each.there).value();

    OpenWorld();
    Paint(Yellow, 3, 9);
    Do("wait 5.1");
    Close();
    EXPECT_TRUE(fs::is_symlink(each.file));
    EXPECT_NE(ReadFile(each.there).value(), before);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(FilePaths::BackupPathFromPath(each.file))));
    EXPECT_NE(ReadFile(FilePaths::BackupPathFromPath(each.file)).value(), ReadFile(each.there).value());
    EXPECT_THAT(Files(elsewhere.Path()), testing::SizeIs(1));
    OpenWorld();
    EXPECT_EQ(At(3, 9), Jelly(Yellow));
    EXPECT_THAT(State().log, IsEmpty());
    Remove(3, 9);
    Close();
    fs::remove(each.file);
    fs::rename(each.there, each.file);
    OpenWorld();
  }
}

// A power cut may come after a save: each folder that a save renamed a file into is synced once after its renames,
// before the next save renames into it, so that the cut cannot take a rename back, or the backup beside it.
TEST_F(Saving, EveryFolderIsSyncedOnceAfterTheRenamesOfEachSave) {
  Paint(Red, 1, 1);
  Paint(Red, 40, 1);
  Do("wait 5.1");
  Paint(Yellow, 2, 1);
  Paint(Yellow, 41, 1);
  View().SetCurrentPosition({3, 0});
  TracedCalls traced({"-y", "-e", "trace=renameat,renameat2,fsync"});
  ASSERT_TRUE(traced.Watching());
  Do("wait 5.1");
  const std::vector<std::string> calls = traced.Stop();

  // A folder with the file that a save renamed into it, until the folder is synced.
  std::map<fs::path, std::string> unsynced;
  std::set<fs::path> synced;
  const std::regex rename(R"call(^renameat2?\(\d+<[^>]*>, "[^"]*", \d+<([^>]*)>, "([^"]*)".*= 0$)call");
  const std::regex sync(R"(^fsync\(\d+<([^>]*)>\) += 0$)");
  for (const std::string& call : calls) {
    std::smatch parts;
    if (std::regex_match(call, parts, rename)) {
      const std::string file = parts[2];
      const bool backup = file.ends_with(".bak");
      if (backup) continue;
      const auto [left, first] = unsynced.try_emplace(parts[1].str(), file);
      EXPECT_TRUE(first) << file << " was renamed after " << left->second << " with no sync between";
    } else if (std::regex_match(call, parts, sync) && fs::is_directory(parts[1].str())) {
      EXPECT_EQ(unsynced.erase(parts[1].str()), 1U) << parts[1] << " was synced with no rename before";
      synced.insert(parts[1].str());
    }
  }
  EXPECT_THAT(unsynced, IsEmpty());
  EXPECT_THAT(synced, testing::IsSupersetOf({FilePaths::SectionBasePath(1, 1), FilePaths::WorldBasePath(1)}));
}

// A snapshot of the data folder made of hard links, as `cp -al` makes it, stays as it was, and the game's own files
// go on as if it were not there.
TEST_F(Saving, ASnapshotOfHardLinksStaysAsItWasAndTheGameGoesOn) {
  namespace Facade = VimoGrowTool::Facade;
  Paint(Yellow, 1, 3);
  Facade::TrackEvent("Built", true);
  Close();
  const TemporaryFolder snapshots;
  const fs::path snapshot = snapshots.Path() / "snapshot";
  fs::copy(Data(), snapshot, fs::copy_options::recursive | fs::copy_options::create_hard_links);
  const std::map<fs::path, Bytes> taken = Files(snapshot);
  const uintmax_t logged = fs::file_size(Data() / "events.log");

  OpenWorld();
  Paint(Red, 2, 3);
  Facade::TrackEvent("Built", true);
  Do("wait 5.1");
  Close();

  EXPECT_EQ(Files(snapshot), taken);
  EXPECT_GT(fs::file_size(Data() / "events.log"), logged);
  EXPECT_EQ(fs::hard_link_count(Data() / "events.log"), 1U);
  EXPECT_EQ(OnDisk(2, 3), Jelly(Red));
}

// A kill in the middle of a save leaves its draft beside a whole file. The drafts go when the world opens again, but
// not one that a save of this run made, nor a file of someone's that is named as a draft would be.
TEST_F(Saving, TheDraftsThatAKillLeftGoWhenTheirWorldOpens) {
  Paint(Red, 1, 3);
  Close();
  const fs::path sections = FilePaths::SectionBasePath(1, 1);
  const std::vector<fs::path> kills{sections / "s_-1_-1.tmp", sections / "s_0_0.bak.tmp", sections / "s_2_-7.tmp.3",
                                    FilePaths::WorldDataPath(1).native() + ".tmp",
                                    FilePaths::WorldScreenshotPath(1).native() + ".tmp"};
  const std::vector<fs::path> someones{sections / "notes.tmp", FilePaths::WorldBasePath(1) / "s_1.tmp",
                                       sections / "s_01_2.tmp", sections / "world.data.old.tmp"};
  for (const std::vector<fs::path>* files : {&kills, &someones})
    for (const fs::path& file : *files) ASSERT_TRUE(ReplaceFile(file, AsBytes("cut short")));
  std::error_code error;
  const std::optional<HeldFolder> folder = HeldFolder::Open(sections, HeldFolder::Missing::Fail, error);
  ASSERT_TRUE(folder && folder->WriteNew("s_5_5.tmp", AsBytes("this run's"), HeldFolder::Sync::No, error));

  OpenWorld();
  for (const fs::path& draft : kills) EXPECT_FALSE(fs::exists(draft)) << draft;
  for (const fs::path& file : someones) EXPECT_TRUE(fs::exists(file)) << file;
  EXPECT_TRUE(fs::exists(sections / "s_5_5.tmp"));
  EXPECT_EQ(At(1, 3), Jelly(Red));
  EXPECT_THAT(State().log, IsEmpty());
}

TEST_F(Saving, AnEditIsOnDiskWithinFiveSecondsAndAtEveryWayOut) {
  const std::vector<std::function<void()>> ways = {
      [&] { Do("wait 5.1"); },
      [&] { Do("pause; resume"); },
      [&] {
        LookAt({200, 0});
      },
      [&] {
        Jellies::Instance()->SwitchRealm();
        Close();
      },
  };
  for (int way = 0; way < std::ssize(ways); ++way) {
    Paint(Red, static_cast<float>(way) * 2, 5);
    EXPECT_EQ(OnDisk(way * 2, 5), Jelly());
    ways[way]();
    EXPECT_EQ(OnDisk(way * 2, 5), Jelly(Red)) << way;
  }

  OpenWorld();
  Paint(Yellow, 1, 7);
  Close();
  EXPECT_EQ(OnDisk(1, 7), Jelly(Yellow));
  EXPECT_FALSE(fs::exists(FilePaths::SectionBasePath(1, 1) / "s_0_-1")) << "an untouched section needs no file";
}

TEST_F(Saving, LeavingKeepsAJellyThatIsStillOnTheFingerAndTakesAPicture) {
  Paint(Red, 4, 2);
  Game().Shot();
  Do("down 0 cell:4,2; frames 3; move 0 cell:5,3 20; frames 5");
  const auto defaultPicture = ReadFile(FilePaths::WorldScreenshotPath(1));
  Jellies::Instance()->LoadScene("Game");
  Do("wait 2");

  EXPECT_EQ(At(5, 3), Jelly(Red));
  EXPECT_NE(ReadFile(FilePaths::WorldScreenshotPath(1)), defaultPicture);
  EXPECT_FALSE(Jellies::Instance()->IsLeavingOrSwitching());
  EXPECT_THAT(State().log, IsEmpty());
}

TEST_F(Saving, EveryKindAndEveryObjectSurvivesARestart) {
  for (int kind = 1; kind < 16; ++kind) Paint(static_cast<JellyType>(kind), static_cast<float>(kind), 28);
  // The largest objects need room, so they spread over two sections.
  std::vector<JObjectType> types;
  for (int i = 0; i < kJObjectTypeCount; ++i) {
    const Vector2i cell(32 + i / 5 * 4 + 2, i % 5 * 6);
    types.push_back(Place(JObjectType{i + 1}, cell.ToVector2().x, cell.ToVector2().y)->Type());
  }

  OpenWorld();
  for (int kind = 1; kind < 16; ++kind)
    EXPECT_EQ(At(static_cast<float>(kind), 28), Jelly(static_cast<JellyType>(kind)));
  std::vector<JObjectType> loaded = ObjectsNear(32, 0);
  std::ranges::copy(ObjectsNear(64, 0), std::back_inserter(loaded));
  EXPECT_EQ(loaded, types);
  EXPECT_THAT(State().log, IsEmpty());
}

TEST_F(Saving, ASectionThatCannotBeWrittenIsKeptUntilItCanBe) {
  const fs::path obstacle = FilePaths::RealmBasePath(1, 1);
  ASSERT_TRUE(ReplaceFile(obstacle, {}));
  Paint(Red, 5, 5);
  LookAt({200, 0});
  Do("wait 50");
  // Each of ten autosaves tried the section again, and it is named once. The sections loaded meanwhile are named too:
  // something else stands where their folder should be.
  EXPECT_THAT(State().log,
              testing::UnorderedElementsAre("Failed to read worlds/1/r_1: Not a directory",
                                            "Failed to write worlds/1/r_1/sections/s_0_0: Not a directory"));

  fs::remove(obstacle);
  const int loaded = Jellies::CurrentRealm().SectionManager().LoadedCount();
  Do("wait 5");
  EXPECT_EQ(OnDisk(5, 5), Jelly(Red));
  EXPECT_EQ(Jellies::CurrentRealm().SectionManager().LoadedCount(), loaded - 1);
}

TEST_F(Saving, ADamagedSectionComesBackAsItWasAndIsJoinedToItsNeighbours) {
  Paint(Red, 0, 5);
  Jellies::SaveData();
  Paint(Red, -1, 5);
  Paint(Yellow, 9, 9);
  Close();
  fs::resize_file(SectionFile(), 10);
  fs::resize_file(FilePaths::WorldDataPath(1), 0);
  fs::resize_file(FilePaths::BackupPathFromPath(FilePaths::WorldDataPath(1)), 0);

  OpenWorld();
  EXPECT_THAT(State().log, Contains("Repairing corrupt section boundaries"));
  EXPECT_EQ(At(0, 5), Jelly(Red, JellyConnection::Left));
  EXPECT_FALSE(At(9, 9));
  OpenWorld();
  EXPECT_THAT(State().log, IsEmpty());
}

TEST_F(Saving, AnObjectOfAnUnknownTypeCostsOnlyItself) {
  Close();
  SectionRecord section = DefaultSection(true, {0, 0});
  section.objects = {{JObjectType{500}, {4, 0}}, {JObjectType::Lamp, {5, 0}}};
  DataManager::SaveSection(1, 1, section);
  OpenWorld();
  EXPECT_THAT(ObjectsNear(0, 0), ElementsAre(JObjectType::Lamp));
}

TEST_F(Saving, AWorldOpensWhereItWasLeftAndItsCameraMakesSenseOfWhatItCannotShow) {
  Close();
  const std::unique_ptr<World> saved = DataManager::LoadWorld(1);
  saved->SavedPosition = {5000, 900};
  saved->SavedZoomLevelType = static_cast<ZoomLevelType>(7);
  DataManager::SaveWorld(*saved);

  OpenWorld();
  EXPECT_THAT(State().log, Contains("invalid zoom level type 7"));
  EXPECT_EQ(View().GetFrustum().Max(), Vector2(1024, 128));
  EXPECT_EQ(View().GetCurrentZoomLevelType(), ZoomLevelType::Close);
  EXPECT_EQ(View().ZoomLevel(), 1);
}

TEST_F(Saving, ASecondSwitchOrALeaveDuringARealmSwitchIsIgnored) {
  Place(JObjectType::Door, 4, 0);
  Jellies::Instance()->SwitchRealm(nullptr, {4.5f, 1, 0});
  Do("wait 0.4");
  Jellies::Instance()->SwitchRealm();
  Jellies::Instance()->LeaveGame();
  Do("wait 3");

  const GameReport state = State();
  EXPECT_EQ(state.realm, 2);
  EXPECT_THAT(state.characters, IsEmpty());
  EXPECT_THAT(state.log, IsEmpty());
  EXPECT_NEAR(state.camera->halfWidth, 7, 0.05f);
  EXPECT_EQ(state.camera->x, 4.5f);
  EXPECT_EQ(Jellies::CurrentWorld().OutdoorRealm().SectionManager().LoadedCount(), 0);
  EXPECT_EQ(DataManager::LoadWorld(1)->CurrentRealmId(), 2);
}

}  // namespace
}  // namespace kelmo
