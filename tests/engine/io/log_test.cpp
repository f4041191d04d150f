#include "engine/io/log.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <thread>

#include "driver/temporary_folder.h"
#include "engine/io/files.h"

namespace kelmo {
namespace {

// What the log prints is one line a message whatever it holds; what the listeners hear is the message as it was.
TEST(Log, ControlCharactersInAMessageArePrintedEscapedAndNeverCutTheLine) {
  const TemporaryFolder folder;
  const std::filesystem::path printed = folder.Path() / "printed";
  std::vector<std::string> heard;
  {
    const Log::Listener listener([&](const Log::Line& line) { heard.push_back(line.message); });
    std::fflush(stderr);
    const int kept = dup(STDERR_FILENO);
    ASSERT_TRUE(std::freopen(printed.c_str(), "w", stderr));
    Log::Warning("Failed to read {}", std::string("worlds/1\0/r_1\n\x1b[2J", 18));
    Log::Warning("next");
    std::fflush(stderr);
    dup2(kept, STDERR_FILENO);
    close(kept);
  }
  EXPECT_EQ(AsText(ReadFile(printed).value()),
            "warning: Failed to read worlds/1\\x00/r_1\\x0a\\x1b[2J\n"
            "warning: next\n");
  EXPECT_THAT(heard, testing::ElementsAre(std::string("Failed to read worlds/1\0/r_1\n\x1b[2J", 33), "next"));
}

// The crash reporter and the driver listen on the main thread: they hear another thread's lines there, once each, in
// the order they were written.
TEST(Log, TheLinesOfAnotherThreadReachTheMainThreadInOrder) {
  Log::PassOnToMainThread();
  std::vector<std::string> main;
  std::vector<std::string> any;
  const Log::Listener onMain([&](const Log::Line& line) { main.push_back(line.message); });
  const Log::Listener onAny([&](const Log::Line& line) { any.push_back(line.message); }, Log::Listener::Threads::Any);
  const auto elsewhere = [](std::string_view message) {
    std::thread([message] { Log::Warning("{}", message); }).join();
  };

  elsewhere("one");
  elsewhere("two");
  EXPECT_THAT(main, testing::IsEmpty());
  Log::Warning("three");
  elsewhere("four");
  Log::PassOnToMainThread();
  Log::PassOnToMainThread();
  EXPECT_THAT(main, testing::ElementsAre("one", "two", "three", "four"));
  EXPECT_EQ(any, main);
}

}  // namespace
}  // namespace kelmo
