#include <gmock/gmock.h>

#include <fstream>
#include <map>
#include <set>

#include "characters/character/jcharacter_manager.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/pictures_to_prepare.h"
#include "engine/io/files.h"
#include "framework/persistence/data_manager.h"
#include "framework/persistence/file_paths.h"
#include "support/asset_root.h"
#include "support/menu_play.h"
#include "world/model/world.h"

namespace kelmo {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class DamagedLists : public MenuPlay {
 protected:
  fs::path List(std::string_view name) const { return Data() / "cache/preload" / name; }
  fs::path ListOf(int64_t world) const { return List(fmt::format("Game.world{}.txt", world)); }

  static std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // What the first opening of a world uses, as the game ships it.
  static std::string Shipped() {
    return std::string(AsText(ReadFile(Assets::Root() / "tables/preload/Game.txt").value()));
  }

  // A world of the child's, the only one, which the cache has a list for unless `list` is empty.
  int64_t MakeWorld(const std::string& list = {}) {
    OpenEmptyStage();
    // The game remembers what a world used by its id for as long as the process runs. An id is the second that its
    // world is made in, or the next that no world there has: a world made soon after the one before has gone can take
    // its id again, and would open on its memory. So each has an id that no world of these tests had, and those made
    // meanwhile hold theirs until it has.
    static std::set<int64_t> made;
    int64_t id = 0;
    while (!made.insert(id = DataManager::NewWorldFromPremade("first_steps")).second) {
    }
    for (const fs::directory_entry& world : fs::directory_iterator(FilePaths::WorldsPath()))
      if (world.path() != FilePaths::WorldBasePath(id)) fs::remove_all(world.path());
    characters_ = DataManager::LoadWorld(id)->CharacterManager().Characters;
    fs::create_directories(List(""));
    if (!list.empty()) std::ofstream(ListOf(id)) << list;
    return id;
  }

  // As the child does after a start; the world is as she left it. Answers the log.
  std::vector<std::string> OpenFromTheGrid(int64_t id) {
    OpenGrid();
    Do("tap @WorldCell; until Game; wait 1");
    const GameReport report = State();
    EXPECT_EQ(report.world, id);
    EXPECT_EQ(report.characters.size(), characters_.size());
    for (const auto& character : report.characters) {
      EXPECT_LT(glm::distance(Vector2(character.x, character.y), characters_.at(character.id).Position), 0.05);
    }
    return report.log;
  }

  // Once the world has been left, its list holds what it used, and only that.
  void ExpectListAsUsed(int64_t id) {
    Close();
    const fs::path list = ListOf(id);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(list)));
    const std::vector<std::string> lines = Lines(list);
    EXPECT_THAT(lines, Not(IsEmpty()));
    EXPECT_EQ(ReadPicturesToPrepare(lines).size(), lines.size());
  }

 private:
  std::array<JCharacter, JCharacterManager::CHARACTER_COUNT> characters_;
};

TEST_F(DamagedLists, APictureToPrepareThatIsNoPictureOfTheGamesIsLeftOut) {
  const ChangedAssets assets({{"art/broken.png", "\x89PNG, but no more"}});
  const std::string outside = fs::relative(Data() / "world.png", assets.Path()).native();
  std::ofstream(Data() / "world.png") << "\x89PNG";
  for (const std::string& line : std::vector<std::string>{
           "tables/recipes.txt 0 1 1 0", "music/dance.ogg 0 1 1 0", "art 0 1 1 0", "art/jellies 1 1 1 64",
           "art/missing.png 0 1 1 0", outside + " 0 1 1 0", "art/broken.png 0 1 1 0", "art/jellies/tiles.png one 1 1 0",
           "art/jellies/tiles.png 0 1 1 1e40", "art/jellies/tiles.png 0 1 1 100 more"}) {
    SCOPED_TRACE(line);
    const int64_t id = MakeWorld(line + '\n' + Shipped());
    const std::vector<std::string> log = OpenFromTheGrid(id);
    if (line.starts_with("art/broken")) {
      EXPECT_THAT(log, ElementsAre(HasSubstr("art/broken.png")));
    } else {
      EXPECT_THAT(log, IsEmpty());
    }
    ExpectListAsUsed(id);
    EXPECT_THAT(Lines(ListOf(id)), Not(Contains(line)));
  }
}

// Each way of drawing is a way of sampling the picture: they show whether it is drawn as the world asks for it.
TEST_F(DamagedLists, APictureToPrepareWithOtherOptionsIsNotWhatTheWorldDraws) {
  OpenFromTheGrid(MakeWorld(Shipped()));
  const std::vector<std::string> drawn = Graphics::WaysOfDrawing("Game");
  std::string otherOptions;
  for (const std::string& line : Lines(Assets::Root() / "tables/preload/Game.txt")) {
    const size_t options = line.find(' ');
    otherOptions += line.substr(0, options) + (line[options + 3] == '1' ? " 0 0 0 0\n" : " 1 1 0 0\n");
  }
  OpenFromTheGrid(MakeWorld(otherOptions));
  const std::vector<std::string> drawnNow = Graphics::WaysOfDrawing("Game");
  EXPECT_EQ(std::set(drawnNow.begin(), drawnNow.end()), std::set(drawn.begin(), drawn.end()));
}

TEST_F(DamagedLists, AListTooLongIsLeftUnreadWithOneWarning) {
  std::string manyLines;
  while (manyLines.size() <= 1 << 20) manyLines += Shipped();
  for (const std::string& list : {Shipped() + std::string(5000, 'a') + '\n', manyLines}) {
    const int64_t id = MakeWorld(list);
    EXPECT_THAT(OpenFromTheGrid(id), ElementsAre(AllOf(HasSubstr(fmt::format("cache/preload/Game.world{}.txt", id)),
                                                       HasSubstr("left unread"))));
    ExpectListAsUsed(id);
  }
}

// The list of the world and that of every world not opened before.
TEST_F(DamagedLists, AListThatIsALinkIsNotFollowed) {
  const fs::path elsewhere = Data() / "elsewhere.txt";
  const std::string text = "tables/recipes.txt 0 1 1 0\n";
  std::ofstream(elsewhere) << text;
  const int64_t id = MakeWorld();
  for (const fs::path& list : {List("Game.txt"), ListOf(id)}) fs::create_symlink(elsewhere, list);
  EXPECT_THAT(OpenFromTheGrid(id), IsEmpty());
  ExpectListAsUsed(id);
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(List("Game.txt"))));
  EXPECT_EQ(AsText(ReadFile(elsewhere).value()), text);
}

// The ways of drawing ship with the game: a broken line only costs the first frames of a world their speed.
TEST_F(DamagedLists, AWayOfDrawingThatCannotBeBuiltIsLeftOut) {
  std::ofstream(Data() / "outside.glsl") << "void main() {}\n";
  // From a temporary folder's shaders, as the assets below are.
  const std::string outside = fs::relative(Data() / "outside", Data().parent_path() / "assets" / "shaders");
  const std::vector<std::string> broken{outside + " - 105", "missing - 105", "card main 105",  "card - 3",
                                        "card -",           "card - x",      "card - 105 more"};
  std::string list;
  for (const std::string& line : broken) list += line + '\n';
  list += std::string(AsText(ReadFile(Assets::Root() / "tables/preload/Game_draws.txt").value()));
  list += "unfinished - 0\n";
  const ChangedAssets assets({{"tables/preload/Game_draws.txt", list}, {"shaders/unfinished.glsl", "void main("}});
  options.skipPixels = false;  // Else nothing is built.

  const std::vector<std::string> log = OpenFromTheGrid(MakeWorld());
  std::vector<testing::Matcher<std::string>> warnings;
  for (const std::string& line : broken) warnings.push_back(AllOf(HasSubstr("Game_draws.txt"), HasSubstr(line)));
  warnings.push_back(HasSubstr("shaders/unfinished.glsl does not compile"));
  EXPECT_THAT(log, testing::UnorderedElementsAreArray(warnings));
}

}  // namespace
}  // namespace kelmo
