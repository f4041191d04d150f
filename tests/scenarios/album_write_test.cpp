// Kills the game at each step with which it writes a photo into the album, and starts it again.
#include <gmock/gmock.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "driver/temporary_folder.h"
#include "engine/io/files.h"

namespace kelmo {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTakeAPhoto = "wait 1\ntap @PhotoButton\nwait 1.5\ntap @PhotoButton\nwait 3\n";
constexpr std::string_view kDraft = ".Kelmo photo.png.tmp";

class AlbumWrite : public testing::Test {
 protected:
  void SetUp() override {
    if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
    std::ofstream(script_) << kTakeAPhoto;
  }

  // The game on `data` in a world of its own, with the album's system calls traced, and killed at `kill` (such as
  // "write:when=1", counted among those calls) when one is given. Gives the trace.
  std::string Play(const fs::path& data, const fs::path& script, std::string_view kill = {}) const {
    const fs::path album = data / "album";
    const fs::path trace = work_.Path() / "trace";
    const std::string injection = kill.empty() ? "" : fmt::format("-e inject={}:signal=KILL", kill);
    const std::string command = fmt::format(
        "strace -f -qq -y -o '{}' -P '{}' -P '{}' {} '{}' --data '{}' --world 1 --size 400x300 --skip-pixels '{}' "
        ">/dev/null 2>&1",
        trace.string(), album.string(), (album / kDraft).string(), injection, drive_.string(), data.string(),
        script.string());
    [[maybe_unused]] const int status = std::system(command.c_str());
    return std::string(AsText(ReadFile(trace).value_or(Bytes{})));
  }

  // Each call of the trace, by its name and its number among the calls of that name in its thread.
  static std::vector<std::string> CallsIn(const std::string& trace) {
    static const std::regex kCall(R"(^(\d+) +(\w+)\()");
    std::vector<std::string> calls;
    std::map<std::pair<std::string, std::string>, int> counts;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
      if (std::smatch call; std::regex_search(line, call, kCall))
        calls.push_back(fmt::format("{}:when={}", call[2].str(), ++counts[{call[1], call[2]}]));
    }
    return calls;
  }

  // The names in the album, and whether each is the whole photo.
  static std::map<std::string, bool> Album(const fs::path& data, const Bytes& photo) {
    std::map<std::string, bool> files;
    std::error_code error;
    for (fs::directory_iterator entry(data / "album", error), end; !error && entry != end; entry.increment(error))
      files[entry->path().filename()] = ReadFile(entry->path()) == photo;
    return files;
  }

  TemporaryFolder work_;
  fs::path script_ = work_.Path() / "photo.txt";
  fs::path drive_ = fs::read_symlink("/proc/self/exe").replace_filename("kelmo-drive");
};

TEST_F(AlbumWrite, AKillAtEachStepLeavesThePhotoWholeOrAbsentAndNoDraftAfterTheNextStart) {
  const fs::path nothing = work_.Path() / "nothing.txt";
  std::ofstream(nothing) << "# It starts, and ends at once.\n";
  const TemporaryFolder first;
  const std::vector<std::string> calls = CallsIn(Play(first.Path(), script_));
  const std::map<std::string, bool> taken = Album(first.Path(), {});
  ASSERT_EQ(taken.size(), 1U);
  const fs::path photoFile = first.Path() / "album" / taken.begin()->first;
  EXPECT_TRUE(
      std::regex_match(photoFile.filename().string(), std::regex(R"(Kelmo \d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d 1\.png)")))
      << photoFile;
  const Bytes photo = ReadFile(photoFile).value();
  // The draft is traced too, or the kills would miss the photo's own bytes.
  for (const char* step : {"write", "fsync"}) EXPECT_THAT(calls, testing::Contains(testing::StartsWith(step)));

  for (const std::string& kill : std::set(calls.begin(), calls.end())) {
    SCOPED_TRACE(kill);
    const TemporaryFolder data;
    Play(data.Path(), script_, kill);
    for (const auto& [name, whole] : Album(data.Path(), photo)) EXPECT_TRUE(whole || name == kDraft) << name;

    Play(data.Path(), nothing);
    for (const auto& [name, whole] : Album(data.Path(), photo)) EXPECT_TRUE(whole) << name;
  }
}

TEST_F(AlbumWrite, APhotoThatAnEarlierVersionLeftInItsDraftTakesItsNameAgain) {
  const TemporaryFolder data;
  const fs::path album = data.Path() / "album";
  const Bytes photo = *ReadFile(fs::read_symlink("/proc/self/exe").parent_path() / "assets/photos/tutorial.png");
  const Bytes stale(photo.begin(), photo.begin() + std::ssize(photo) / 2);
  const Bytes claimed;
  fs::create_directories(album);
  for (const auto& [name, bytes] :
       std::initializer_list<std::pair<const char*, const Bytes&>>{{"Kelmo 2026-01-02 10.00.00 1.png", claimed},
                                                                   {"Kelmo 2026-01-02 10.00.00 1.png.tmp", photo},
                                                                   {"Kelmo 2026-01-02 10.00.00 2.png", photo},
                                                                   {"Kelmo 2026-01-02 10.00.00 2.png.tmp", stale},
                                                                   {"notes.png.tmp", stale}})
    ASSERT_TRUE(ReplaceFile(album / name, bytes)) << name;
  const fs::path nothing = work_.Path() / "nothing.txt";
  std::ofstream(nothing) << "# It starts, and ends at once.\n";
  Play(data.Path(), nothing);

  EXPECT_EQ(Album(data.Path(), photo), (std::map<std::string, bool>{{"Kelmo 2026-01-02 10.00.00 1.png", true},
                                                                    {"Kelmo 2026-01-02 10.00.00 2.png", true},
                                                                    {"notes.png.tmp", false}}));
}

}  // namespace
}  // namespace kelmo
