/*
 * Checks how the file functions treat what already lies in or behind the data folder: hard links,
 * a pipe, symbolic links and leftover drafts. The fixture gives a test a data folder, a second
 * folder outside it and a listener that gathers the log. A test sets up its link or leftover,
 * calls a write or a removal, and then looks at both ends, since a write that reports success may
 * still have changed the wrong file.
 */
#include "engine/io/held_folder.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/io/log.h"
#include "support/data_folder.h"

namespace kelmo {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

// Stands for an owner other than the user who runs the test; it serves as both user and group id.
constexpr uid_t kSomeoneElse = 65534;

std::string Content(const fs::path& file) { return std::string(AsText(ReadFile(file).value_or(Bytes()))); }

class HeldFolderTest : public testing::Test {
 protected:
  // Callers name folders that do not exist yet, such as "cache", and rely on ReplaceFile to make
  // them.
  fs::path Put(const fs::path& file, std::string_view content) const {
    EXPECT_TRUE(ReplaceFile(file, AsBytes(content)));
    return file;
  }

  DataFolder data;
  TemporaryFolder elsewhere;
  std::vector<std::string> log;
  // Declared after the log that it fills, so it is destroyed first and cannot push into a vector
  // that is gone.
  Log::Listener listener{[this](const Log::Line& line) { log.push_back(line.message); }};
};

TEST_F(HeldFolderTest, AFileWithAnotherNameIsWrittenBesideAndRenamedOverSoTheOtherKeepsWhatItHeld) {
  struct Case {
    const char* what;
    std::function<bool(const fs::path&)> write;
    const char* written;
  };
  for (const Case& each : {
           Case{"an addition", [](const fs::path& file) { return AppendToFile(file, "more\n"); }, "kept\nmore\n"},
           Case{"a whole file",
                [](const fs::path& file) {
                  std::error_code error;
                  return WriteFile(file, AsBytes("new\n"), error);
                },
                "new\n"},
           Case{"a replacement", [](const fs::path& file) { return ReplaceFile(file, AsBytes("new\n")); }, "new\n"},
       }) {
    SCOPED_TRACE(each.what);
    const fs::path file = Put(data.Path() / "cache/list.txt", "kept\n");
    const fs::path snapshot = elsewhere.Path() / "list.txt";
    // The snapshot of the previous round has to go, because create_hard_link fails when the new
    // name exists. In the first round there is nothing to remove, which is no error.
    fs::remove(snapshot);
    fs::create_hard_link(file, snapshot);

    EXPECT_TRUE(each.write(file));
    EXPECT_EQ(Content(file), each.written);
    EXPECT_EQ(Content(snapshot), "kept\n");
    // A count of one shows that the name now leads to a new file. Writing in place would have left
    // two names on one file and changed the snapshot too.
    EXPECT_EQ(fs::hard_link_count(file), 1U);
    EXPECT_FALSE(fs::exists(data.Path() / "cache/list.txt.tmp"));
    EXPECT_TRUE(AppendToFile(file, "again\n")) << "and once it is the game's alone, it goes on in place";
    EXPECT_EQ(Content(snapshot), "kept\n");
  }
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(HeldFolderTest, APipeIsNotARegularFileAndIsNeverOpened) {
  const fs::path pipe = data.Path() / "events.log";
  // Opening a pipe for writing normally blocks until somebody reads from it, so a write that
  // opened this one could hang the test instead of failing it.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::error_code error;
  EXPECT_FALSE(WriteFile(pipe, AsBytes("line\n"), error));
  EXPECT_EQ(error.message(), "It is not a regular file");
  EXPECT_FALSE(AppendToFile(pipe, "line\n"));
  EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST_F(HeldFolderTest, ThePlayersLinksAreFollowedWhereverTheyLead) {
  // A folder of hers, moved to another disk and linked back.
  fs::create_directory_symlink(elsewhere.Path(), data.Path() / "worlds");
  EXPECT_TRUE(ReplaceFile(data.Path() / "worlds/1/world.data", AsBytes("built")));
  EXPECT_EQ(Content(elsewhere.Path() / "1/world.data"), "built");
  // A file of hers that she keeps elsewhere.
  const fs::path notes = Put(elsewhere.Path() / "notes.log", "mine\n");
  fs::create_symlink(notes, data.Path() / "events.log");
  EXPECT_TRUE(AppendToFile(data.Path() / "events.log", "event\n"));
  EXPECT_EQ(Content(notes), "mine\nevent\n");
  // The link itself must survive: renaming a new file over it would leave the notes outside
  // without the event.
  EXPECT_TRUE(fs::is_symlink(data.Path() / "events.log"));

  std::error_code error;
  EXPECT_TRUE(RemoveAll(data.Path() / "worlds/1", error));
  EXPECT_FALSE(fs::exists(elsewhere.Path() / "1"));
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(HeldFolderTest, ALinkThatAnotherUserMadeIsNamedOnceAndNothingIsWrittenThroughIt) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can make a link that another user owns";
  const fs::path worlds = data.Path() / "worlds";
  fs::create_directory_symlink(elsewhere.Path(), worlds);
  // lchown changes the owner of the link, where chown would follow it and change the folder behind
  // it.
  ASSERT_EQ(lchown(worlds.c_str(), kSomeoneElse, kSomeoneElse), 0);
  fs::create_directories(data.Path() / "application");
  const fs::path notes = Put(elsewhere.Path() / "notes.log", "theirs\n");
  const fs::path events = data.Path() / "application/events.log";
  fs::create_symlink(notes, events);
  ASSERT_EQ(lchown(events.c_str(), kSomeoneElse, kSomeoneElse), 0);

  // The second round repeats the refusals but must add no lines, so the log ends with one line for
  // each link and not one for each attempt.
  for (int again = 0; again < 2; ++again) {
    std::error_code error;
    EXPECT_FALSE(ReplaceFile(worlds / "1/world.data", AsBytes("built"), error));
    EXPECT_EQ(error.message(), "It lies behind a link that another user made");
    EXPECT_FALSE(MakeFolders(worlds / "2", error));
    EXPECT_FALSE(AppendToFile(events, "event\n"));
  }
  EXPECT_THAT(log, ElementsAre("worlds is a link that another user made, so the game writes nothing through it",
                               "application/events.log is a link that another user made, so the game writes "
                               "nothing through it"));
  EXPECT_EQ(Content(notes), "theirs\n");
  // The one entry is notes.log, so neither folder "1" nor folder "2" was made behind the link.
  EXPECT_EQ(std::ranges::distance(fs::directory_iterator(elsewhere.Path())), 1);
}

TEST_F(HeldFolderTest, ClearingTakesAwayOnlyTheDraftsOfOwnFilesThatNoWriteOfThisRunMade) {
  const fs::path world = data.Path() / "worlds/1";
  const fs::path sections = world / "r_1/sections";
  // Of these, the first three go: their names start with "s_" and end in ".tmp", or in ".tmp" and
  // a number. The two without a draft ending stay, and so do the notes, which the filter below
  // does not claim.
  for (const char* name :
       {"s_-1_-1.tmp", "s_0_0.bak.tmp", "s_0_1.tmp.2", "s_0_2", "s_0_2.bak", "notes.tmpl", "notes.tmp", "notes.tmp.1"})
    Put(sections / name, "kill");
  Put(world / "world.data.tmp", "kill");
  // A folder with the name of a draft stays, along with what it holds.
  fs::create_directories(sections / "s_3_3.tmp/inside");
  std::error_code error;
  const std::optional<HeldFolder> folder = HeldFolder::Open(sections, HeldFolder::Missing::Fail, error);
  ASSERT_TRUE(folder);
  // Has the same form as the drafts that go, but stays because WriteNew made it during this run.
  ASSERT_TRUE(folder->WriteNew("s_1_1.tmp", AsBytes("this run's"), HeldFolder::Sync::No, error));

  // The filter sees the name without its draft ending: "world.data.tmp" is cleared though only
  // "world.data" is matched.
  ClearDrafts(world, [](std::string_view name) { return name.starts_with("s_") || name == "world.data"; });
  std::vector<std::string> left;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(world))
    left.push_back(entry.path().lexically_relative(world));
  // Directory iteration has no fixed order, and ElementsAre compares by position.
  std::ranges::sort(left);
  EXPECT_THAT(left, ElementsAre("r_1", "r_1/sections", "r_1/sections/notes.tmp", "r_1/sections/notes.tmp.1",
                                "r_1/sections/notes.tmpl", "r_1/sections/s_0_2", "r_1/sections/s_0_2.bak",
                                "r_1/sections/s_1_1.tmp", "r_1/sections/s_3_3.tmp", "r_1/sections/s_3_3.tmp/inside"));
}

}  // namespace
}  // namespace kelmo
