/*
 * Loads preferences from a file that is missing, cut short, or a folder, and checks the log line
 * each case gives. A missing file is silent, and a failed load or save leaves the settings usable
 * in memory.
 */
#include "engine/io/preferences.h"

#include <gmock/gmock.h>

#include "engine/io/log.h"
#include "support/data_folder.h"

namespace kelmo {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(Preferences, AFileThatCannotBeUsedIsNamedFromTheDataFolderWithWhy) {
  const DataFolder folder;
  const fs::path file = folder.Path() / "preferences.json";
  std::vector<std::string> log;
  const Log::Listener listener([&](const Log::Line& line) { log.push_back(line.message); });

  Preferences::Load();
  EXPECT_THAT(log, IsEmpty()) << "a first start has none";

  ASSERT_TRUE(ReplaceFile(file, AsBytes(R"({"music_enabled":)")));
  Preferences::Load();
  EXPECT_THAT(log, ElementsAre("Failed to read preferences.json: it holds no table of settings"));
  log.clear();

  // The file must go first, since no folder can be made beneath a regular file.
  fs::remove(file);
  fs::create_directories(file / "holiday");
  Preferences::Load();
  Preferences::SetInt("music_enabled", 0);
  Preferences::Save();
  EXPECT_THAT(log, ElementsAre("Failed to read preferences.json: Is a directory",
                               "Could not write preferences.json: Is a directory"));
  // The value set before the failed save is still there; the fallback of 1 would show that it was
  // lost.
  EXPECT_EQ(Preferences::GetInt("music_enabled", 1), 0);
}

}  // namespace
}  // namespace kelmo
