// The game run by a player who owns the data folder, though not everything in it: a folder that another user or a
// read-only card holds, and links that lead elsewhere, hers and other users'. Run by root, the game is run as another
// user, whom the folders that the test locks stop as they would stop the player, and whose links are hers.
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "driver/temporary_folder.h"
#include "engine/io/files.h"
#include "support/game_process.h"

namespace kelmo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr uid_t kSomeoneElse = 65534;

// A data folder beside a folder elsewhere.
class Place {
 public:
  Place() {
    fs::permissions(top_.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    fs::create_directories(Preload());
    fs::create_directories(Elsewhere());
    fs::permissions(Elsewhere(), fs::perms::all);
  }

  fs::path Data() const { return top_.Path() / "data"; }
  fs::path Preload() const { return Data() / "cache/preload"; }
  // Outside the data folder, and open to anyone.
  fs::path Elsewhere() const { return top_.Path() / "elsewhere"; }

  fs::path MakeElsewhere(const std::string& name, std::string_view content) const {
    const fs::path file = Elsewhere() / name;
    fs::create_directories(file.parent_path());
    fs::permissions(file.parent_path(), fs::perms::all);
    EXPECT_TRUE(ReplaceFile(file, AsBytes(content)));
    fs::permissions(file, fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec & ~fs::perms::others_exec);
    return file;
  }

  // The data folder is the player's, but for the folders locked and the links that another user made there.
  void HandOver(const std::vector<fs::path>& others) const {
    if (geteuid() != 0) return;
    EXPECT_EQ(lchown(Data().c_str(), kSomeoneElse, kSomeoneElse), 0);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Data()))
      EXPECT_EQ(lchown(entry.path().c_str(), kSomeoneElse, kSomeoneElse), 0);
    for (const fs::path& place : others) EXPECT_EQ(lchown(place.c_str(), 0, 0), 0);
  }

 private:
  TemporaryFolder top_;
};

// Opens a world, plays through an autosave and closes the game. Whether it got through.
bool Play(const fs::path& data) {
  GameProcess game(data, 1, geteuid() == 0 ? std::optional(kSomeoneElse) : std::nullopt);
  game.Begin("until Game");
  if (!game.Answer(90s).value_or("").starts_with(R"({"ok":true)")) return false;
  game.Do("wait 5.5");
  return game.Close(90s);
}

std::string Content(const fs::path& file) { return std::string(AsText(ReadFile(file).value_or(Bytes()))); }

TEST(OwnFiles, WhatTheCacheCannotKeepCostsNothingAndNothingElsewhereIsWritten) {
  const auto readOnly = [](const fs::path& folder) {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  };

  // A pipe in the cache, which the game cannot take away.
  {
    SCOPED_TRACE("a pipe");
    Place place;
    ASSERT_EQ(mkfifo((place.Preload() / "Game.txt").c_str(), 0666), 0);
    readOnly(place.Preload());
    place.HandOver({place.Preload()});
    EXPECT_TRUE(Play(place.Data()));
    EXPECT_TRUE(fs::is_fifo(place.Preload() / "Game.txt"));
  }
  // Another user's link to someone's file, which the game cannot take away.
  {
    SCOPED_TRACE("another user's link to a file elsewhere");
    Place place;
    const fs::path notes = place.MakeElsewhere("notes.txt", "mine\n");
    fs::create_symlink(notes, place.Preload() / "Game.txt");
    readOnly(place.Preload());
    place.HandOver({place.Preload(), place.Preload() / "Game.txt"});
    EXPECT_TRUE(Play(place.Data()));
    EXPECT_EQ(Content(notes), "mine\n");
  }
  // The cache's folder as another user's link to a folder elsewhere.
  {
    SCOPED_TRACE("another user's link to a folder elsewhere");
    Place place;
    const fs::path list = place.MakeElsewhere("preload/Game.txt", "mine\n");
    fs::remove(place.Preload());
    fs::create_symlink(list.parent_path(), place.Preload());
    place.HandOver({place.Preload()});
    EXPECT_TRUE(Play(place.Data()));
    EXPECT_EQ(Content(list), "mine\n");
    EXPECT_EQ(std::ranges::distance(fs::directory_iterator(list.parent_path())), 1);
  }
  // The worlds' folder so would lose everything built, and the game does not start.
  if (geteuid() == 0) {
    SCOPED_TRACE("another user's link in place of the worlds' folder");
    Place place;
    fs::create_directories(place.Elsewhere() / "worlds");
    fs::permissions(place.Elsewhere() / "worlds", fs::perms::all);
    fs::create_symlink(place.Elsewhere() / "worlds", place.Data() / "worlds");
    place.HandOver({place.Data() / "worlds"});
    EXPECT_FALSE(Play(place.Data()));
    EXPECT_TRUE(fs::is_empty(place.Elsewhere() / "worlds"));
  }
  // The player's own link of the cache's folder leads where she chose.
  {
    SCOPED_TRACE("the player's link to a folder elsewhere");
    Place place;
    const fs::path list = place.MakeElsewhere("preload/Game.txt", "mine\n");
    fs::remove(place.Preload());
    fs::create_symlink(list.parent_path(), place.Preload());
    place.HandOver({});
    if (geteuid() == 0) EXPECT_EQ(lchown(list.parent_path().c_str(), kSomeoneElse, kSomeoneElse), 0);
    EXPECT_TRUE(Play(place.Data()));
    EXPECT_THAT(Content(list), testing::HasSubstr(".png"));
  }
  // A data folder that is itself a link, as people make it, keeps everything.
  {
    SCOPED_TRACE("a data folder that is a link");
    Place place;
    const fs::path link = place.Elsewhere() / "kelmo";
    fs::create_symlink(place.Data(), link);
    place.HandOver({});
    EXPECT_TRUE(Play(link));
    EXPECT_THAT(Content(place.Preload() / "Game.txt"), testing::HasSubstr("\n"));
    EXPECT_TRUE(fs::is_regular_file(place.Data() / "worlds/1/world.data"));
  }
}

// A data folder named with ".." after a link is where the system finds it, and its rules hold there: not where the
// name would lead if the link were a folder.
TEST(OwnFiles, ADataFolderNamedBackOutOfALinkKeepsTheRulesWhereItReallyIs) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can make a link that another user owns";
  Place place;
  const fs::path top = place.Data().parent_path();
  fs::create_directories(top / "a");
  fs::create_directories(top / "b");
  fs::create_symlink(top / "b", top / "a/link");
  const fs::path named = top / "a/link/../data";
  ASSERT_TRUE(fs::equivalent(named, place.Data()));
  fs::create_directories(place.Elsewhere() / "worlds");
  fs::permissions(place.Elsewhere() / "worlds", fs::perms::all);
  fs::create_symlink(place.Elsewhere() / "worlds", place.Data() / "worlds");
  place.HandOver({place.Data() / "worlds"});

  // Such a worlds' folder stops the start, and nothing is written where it leads.
  EXPECT_FALSE(Play(named));
  EXPECT_TRUE(fs::is_empty(place.Elsewhere() / "worlds"));
}

}  // namespace
}  // namespace kelmo
