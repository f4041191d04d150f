// The game run by a player who owns the data folder, though not everything in it: a folder that another user or a
// read-only card holds, and links that lead elsewhere. Run by root, the game is run as another user, whom the
// folders the test locks stop as they would stop the player.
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

  // The data folder is the player's, but for the folders locked.
  void HandOver(const std::vector<fs::path>& locked) const {
    if (geteuid() != 0) return;
    EXPECT_EQ(lchown(Data().c_str(), kSomeoneElse, kSomeoneElse), 0);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Data()))
      EXPECT_EQ(lchown(entry.path().c_str(), kSomeoneElse, kSomeoneElse), 0);
    for (const fs::path& folder : locked) EXPECT_EQ(lchown(folder.c_str(), 0, 0), 0);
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
  // A link to someone's file, which the game cannot take away.
  {
    SCOPED_TRACE("a link to a file elsewhere");
    Place place;
    const fs::path notes = place.MakeElsewhere("notes.txt", "mine\n");
    fs::create_symlink(notes, place.Preload() / "Game.txt");
    readOnly(place.Preload());
    place.HandOver({place.Preload()});
    EXPECT_TRUE(Play(place.Data()));
    EXPECT_EQ(Content(notes), "mine\n");
  }
  // The cache's folder, and the worlds' folder, as links to folders elsewhere.
  {
    SCOPED_TRACE("links to folders elsewhere");
    Place place;
    const fs::path list = place.MakeElsewhere("preload/Game.txt", "mine\n");
    fs::remove(place.Preload());
    fs::create_symlink(list.parent_path(), place.Preload());
    fs::create_directories(place.Elsewhere() / "worlds");
    fs::permissions(place.Elsewhere() / "worlds", fs::perms::all);
    fs::create_symlink(place.Elsewhere() / "worlds", place.Data() / "worlds");
    place.HandOver({});
    EXPECT_TRUE(Play(place.Data()));
    EXPECT_EQ(Content(list), "mine\n");
    EXPECT_EQ(std::ranges::distance(fs::directory_iterator(list.parent_path())), 1);
    EXPECT_TRUE(fs::is_empty(place.Elsewhere() / "worlds"));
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

}  // namespace
}  // namespace kelmo
