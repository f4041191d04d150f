#include "framework/persistence/save_file.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>

#include "engine/io/log.h"
#include "support/data_folder.h"
#include "support/records.h"

namespace {

// The system calls that a save is made of, counted down to the one that goes wrong.
struct Sabotage {
  int stepsLeft = -1;
  bool fatal = false;
  bool noLinks = false;  // as on a folder whose file system cannot hold them

  bool Strikes() {
    if (stepsLeft < 0 || stepsLeft-- > 0) return false;
    if (fatal) raise(SIGKILL);
    errno = EIO;
    return true;
  }
} sabotage;

}  // namespace

// These take the place of the C library's in the test program.
extern "C" int fsync(int fd) { return sabotage.Strikes() ? -1 : static_cast<int>(syscall(SYS_fsync, fd)); }

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept {
  return sabotage.Strikes() ? -1 : static_cast<int>(syscall(SYS_renameat, fromFolder, from, toFolder, to));
}

extern "C" int rename(const char* from, const char* to) noexcept {  // NOLINT(readability-inconsistent-*)
  return renameat(AT_FDCWD, from, AT_FDCWD, to);
}

extern "C" int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) noexcept {
  if (sabotage.noLinks) {
    errno = EPERM;
    return -1;
  }
  return sabotage.Strikes() ? -1 : static_cast<int>(syscall(SYS_linkat, fromFolder, from, toFolder, to, flags));
}

extern "C" int link(const char* from, const char* to) noexcept {  // NOLINT(readability-inconsistent-*)
  return linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
}

namespace kelmo {
namespace {

namespace fs = std::filesystem;
using Records::Record;

constexpr uid_t kSomeoneElse = 65534;

class SaveFileTest : public testing::Test {
 protected:
  bool Save(std::int64_t value) const {
    return SaveFile::WriteToCompressedFile(path, [&](ByteWriter& writer) { writer.WriteInt64(value); });
  }

  std::optional<std::int64_t> Load() {
    std::optional<std::int64_t> value;
    corrupt =
        SaveFile::ReadFromCompressedFile(path, [&](ByteReader& reader) { value = reader.ReadInt64(); }).corruptData;
    return value;
  }

  // Saves 3 over 2 in a child process. Whether it said that it had saved; nothing when it was killed.
  std::optional<bool> SaveInChild(const std::function<void()>& prepare) {
    EXPECT_TRUE(Save(1) && Save(2));
    if (fork() == 0) {
      prepare();
      _exit(Save(3) ? 0 : 1);
    }
    int status = 0;
    wait(&status);
    return WIFEXITED(status) ? std::optional(WEXITSTATUS(status) == 0) : std::nullopt;
  }

  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(path.parent_path()))
      names.push_back(entry.path().filename());
    std::ranges::sort(names);
    return names;
  }

  DataFolder folder;
  std::vector<std::string> log;
  Log::Listener listener{[this](const Log::Line& line) { log.push_back(line.message); }};
  fs::path path = folder.Path() / "deep/down/record";
  fs::path backup = folder.Path() / "deep/down/record.bak";
  bool corrupt = false;
};

TEST_F(SaveFileTest, IsARawBlockWithThePreviousOneBesideIt) {
  EXPECT_EQ(Load(), std::nullopt);
  EXPECT_TRUE(fs::is_empty(folder.Path()));

  Save(1);
  EXPECT_EQ(fs::file_size(backup), 0U);
  Save(2);
  EXPECT_EQ(Records::Stored(path), Record(2LL));
  EXPECT_EQ(Records::Stored(backup), Record(1LL));
}

TEST_F(SaveFileTest, ADamagedFileGivesWayToItsBackupAndNeverReplacesIt) {
  struct Case {
    const char* name;
    std::function<void()> damage;
    bool corrupt;
  };
  for (const Case& each : {
           Case{"missing", [&] { fs::remove(path); }, false},
           Case{"empty", [&] { fs::resize_file(path, 0); }, true},
           Case{"cut", [&] { fs::resize_file(path, 3); }, true},
           Case{"too long", [&] { fs::resize_file(path, SaveFile::kMaxSize + 1); }, true},
           Case{"short record", [&] { Records::Store(path, Record(2)); }, true},
           Case{"record too long", [&] { Records::Store(path, Bytes(SaveFile::kMaxSize + 1)); }, true},
       }) {
    SCOPED_TRACE(each.name);
    Save(1);
    Save(2);
    each.damage();
    EXPECT_EQ(Load(), 1);
    EXPECT_EQ(corrupt, each.corrupt);

    EXPECT_TRUE(Save(3));
    EXPECT_EQ(Load(), 3);
    EXPECT_EQ(Records::Stored(backup), Record(1LL));
  }
}

// The first save of a file leaves an empty backup beside it, which decompresses to nothing as a damaged one does.
TEST_F(SaveFileTest, TheEmptyBackupOfAFirstSaveWarnsLikeADamagedOne) {
  struct Case {
    const char* name;
    std::function<void()> damage;
    std::vector<std::string> warnings;
  };
  for (const Case& each : {
           Case{"the file is missing", [&] { fs::remove(path); }, {"Failed to decompress file deep/down/record.bak"}},
           Case{"the file is cut",
                [&] { fs::resize_file(path, 3); },
                {"Failed to decompress file deep/down/record", "Failed to decompress file deep/down/record.bak"}},
       }) {
    SCOPED_TRACE(each.name);
    fs::remove_all(path.parent_path());
    Save(1);
    ASSERT_EQ(fs::file_size(backup), 0U);
    each.damage();
    log.clear();
    EXPECT_EQ(Load(), std::nullopt);
    EXPECT_EQ(log, each.warnings);
  }
}

TEST_F(SaveFileTest, ARecordThatCannotBeCompressedChangesNothing) {
  Save(1);
  Bytes noise(SaveFile::kMaxSize);
  std::ranges::generate(noise, std::mt19937());
  EXPECT_FALSE(SaveFile::WriteToCompressedFile(path, [&](ByteWriter& writer) { writer.WriteBytes(noise); }));
  EXPECT_EQ(Records::Stored(path), Record(1LL));
}

TEST_F(SaveFileTest, AFolderInTheFilesPlaceHasTheRecordGoToItsBackupUntilItIsGone) {
  Save(1);
  Save(2);
  fs::remove(path);
  fs::create_directories(path / "holiday");
  for (int value = 3; value < 5; ++value) {
    EXPECT_TRUE(Save(value));
    EXPECT_EQ(Load(), value);
  }
  EXPECT_THAT(log, testing::Contains("deep/down/record is in the way, so the save goes round it").Times(1));
  EXPECT_THAT(log, testing::Not(testing::Contains(testing::HasSubstr("Failed to write"))));

  fs::remove_all(path);
  EXPECT_TRUE(Save(5));
  EXPECT_EQ(Records::Stored(path), Record(5LL));
  EXPECT_EQ(Records::Stored(backup), Record(4LL));
}

TEST_F(SaveFileTest, AFailedWriteSaysWhyAndWritesNothingOutsideTheDataFolder) {
  const TemporaryFolder elsewhere;
  struct Case {
    const char* what;
    std::function<void()> damage;
    std::vector<std::string> log;
  };
  const auto othersLink = [&] {
    fs::create_directory_symlink(elsewhere.Path(), path.parent_path());
    ASSERT_EQ(lchown(path.parent_path().c_str(), kSomeoneElse, kSomeoneElse), 0);
  };
  std::vector<Case> cases{
      {"a file where its folder should be",
       [&] { ASSERT_TRUE(ReplaceFile(path.parent_path(), AsBytes("notes"))); },
       {"Failed to write deep/down/record: Not a directory"}},
      {"a disk that fails",
       [] { sabotage = {.stepsLeft = 0}; },
       {"Failed to write deep/down/record: Input/output error"}},
  };
  // Only root can make a link that another user owns.
  if (geteuid() == 0) {
    cases.push_back({"another user's link to a folder out of the data folder",
                     othersLink,
                     {"deep/down is a link that another user made, so the game writes nothing through it",
                      "Failed to write deep/down/record: It lies behind a link that another user made"}});
  }
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    fs::remove_all(folder.Path() / "deep");
    fs::create_directories(path.parent_path().parent_path());
    each.damage();
    log.clear();
    EXPECT_FALSE(Save(1));
    sabotage = {};
    EXPECT_EQ(log, each.log);
    EXPECT_TRUE(fs::is_empty(elsewhere.Path()));
  }
}

// Every autosave tries a failing file again: a parent reads of it once, and again only when something has changed.
TEST_F(SaveFileTest, AFileThatGoesOnFailingIsLoggedOnceForEachReasonAndAgainAfterItWasWritten) {
  const auto blockFolder = [&] {
    fs::remove_all(path.parent_path());
    ASSERT_TRUE(ReplaceFile(path.parent_path(), AsBytes("notes")));
  };
  std::int64_t value = 0;
  blockFolder();
  for (int save = 0; save < 10; ++save) EXPECT_FALSE(Save(++value));
  fs::remove(path.parent_path());
  for (int save = 0; save < 3; ++save) {
    sabotage = {.stepsLeft = 0};
    EXPECT_FALSE(Save(++value));
  }
  sabotage = {};
  EXPECT_TRUE(Save(++value));
  blockFolder();
  for (int save = 0; save < 3; ++save) EXPECT_FALSE(Save(++value));
  EXPECT_THAT(log, testing::ElementsAre("Failed to write deep/down/record: Not a directory",
                                        "Failed to write deep/down/record: Input/output error",
                                        "Failed to write deep/down/record: Not a directory"));
}

TEST_F(SaveFileTest, AFolderThatThePlayerLinkedElsewhereIsSavedIn) {
  const TemporaryFolder elsewhere;
  fs::create_directories(path.parent_path().parent_path());
  fs::create_directory_symlink(elsewhere.Path(), path.parent_path());
  EXPECT_TRUE(Save(1));
  EXPECT_TRUE(Save(2));
  EXPECT_EQ(Load(), 2);
  EXPECT_EQ(Records::Stored(elsewhere.Path() / "record"), Record(2LL));
  EXPECT_EQ(Records::Stored(elsewhere.Path() / "record.bak"), Record(1LL));
  EXPECT_THAT(log, testing::IsEmpty());
}

// Where a write failed after its backup was made, the file and its backup are one, by two names.
TEST_F(SaveFileTest, NoDraftOutlivesItsSaveEvenWhereTheBackupIsTheFileItself) {
  Save(1);
  Save(2);
  sabotage = {.stepsLeft = 2};  // the link, the rename of the backup, and then the new record's sync
  EXPECT_FALSE(Save(3));
  sabotage = {};
  ASSERT_EQ(fs::hard_link_count(path), 2U);
  EXPECT_TRUE(Save(3));
  EXPECT_THAT(Entries(), testing::ElementsAre("record", "record.bak"));
  EXPECT_EQ(Load(), 3);
  EXPECT_EQ(Records::Stored(backup), Record(2LL));
}

// The new record is in place, but a power cut could still take its rename back: the save says that it failed, so that
// the next one tries again.
TEST_F(SaveFileTest, AFolderThatCannotBeSyncedAfterTheRenamesFailsTheSave) {
  ASSERT_TRUE(Save(1) && Save(2));
  sabotage = {.stepsLeft = 4};  // The backup's link and rename, the record's sync and rename, then the folder's sync.
  EXPECT_FALSE(Save(3));
  sabotage = {};
  EXPECT_THAT(log, testing::ElementsAre("Failed to write deep/down/record: Input/output error"));
  EXPECT_EQ(Load(), 3);
  EXPECT_TRUE(Save(3));
}

TEST_F(SaveFileTest, AFailureOrAKillAtAnyStepLeavesTheFileInPlaceWithTheOldRecordOrTheNew) {
  std::vector<std::function<void()>> mishaps;
  for (bool fatal : {false, true}) {
    // The disk fills up after each byte in turn.
    for (rlim_t room = 0; room < 9; ++room) {
      mishaps.emplace_back([=] {
        std::signal(SIGXFSZ, fatal ? [](int) { raise(SIGKILL); } : SIG_IGN);
        close(STDERR_FILENO);  // It may be a file too.
        const rlimit limit{room, room};
        setrlimit(RLIMIT_FSIZE, &limit);
      });
    }
    // The backup's link or synced copy and its rename, then the new record's sync and rename.
    for (bool noLinks : {false, true}) {
      for (int step = 0; step < 4; ++step) mishaps.emplace_back([=] { sabotage = {step, fatal, noLinks}; });
    }
  }

  int kills = 0;
  for (std::size_t i = 0; i < mishaps.size(); ++i) {
    SCOPED_TRACE(i);
    const std::optional<bool> saved = SaveInChild(mishaps[i]);
    kills += saved ? 0 : 1;
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(Load(), saved.value_or(false) ? 3 : 2);
    EXPECT_FALSE(corrupt);
    if (saved.value_or(false)) EXPECT_EQ(Records::Stored(backup), Record(2LL));

    EXPECT_TRUE(Save(4));
    EXPECT_EQ(Load(), 4);
  }
  EXPECT_EQ(kills, std::ssize(mishaps) / 2);
}

}  // namespace
}  // namespace kelmo
