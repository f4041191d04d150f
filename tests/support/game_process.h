#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kelmo {

// The game in a process of its own, driven by commands: to kill it with no warning, or to run it as another user,
// who cannot change what the test's own user made.
class GameProcess {
 public:
  GameProcess(const std::filesystem::path& data, int world, std::optional<uid_t> user = std::nullopt);
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;
  ~GameProcess();  // Kills it.

  void Begin(std::string_view command);
  // The answer, which fails the test when it is no success.
  std::string Do(std::string_view command);
  // The next line that it answers; nothing when none comes in time, or it has ended.
  std::optional<std::string> Answer(std::chrono::milliseconds patience);
  // Ends its input, as closing its window does, and waits for it to end. Whether it ended in time, and well.
  bool Close(std::chrono::milliseconds patience);

 private:
  pid_t id_ = 0;
  int commands_ = -1;
  int answers_ = -1;
  std::string unread_;
};

}  // namespace kelmo
