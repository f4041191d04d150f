#pragma once

#include <ostream>
#include <set>

#include "driver/driver.h"

namespace kelmo {

// Carries out a player's commands and watches the game meanwhile. An error in the log throws, and a command that
// never returns ends the process.
class Hands {
 public:
  Hands(Driver::Options options, std::ostream& trace);

  // One of the driver's commands. Answers false for one that cannot be done now, such as a tap on what is not there.
  bool Do(const std::string& command);
  template <class... Args>
  bool Do(fmt::format_string<Args...> format, Args&&... args)
    requires(sizeof...(Args) > 0)
  {
    return Do(fmt::format(format, std::forward<Args>(args)...));
  }
  void LetGo();
  void Restart();

  // As it was after the last command.
  const GameReport& State() const { return state_; }
  bool IsDown(int finger) const { return fingers_.contains(finger); }
  // Whether the sound has been played since the last time this was asked.
  bool Heard(const std::string& sound) { return unasked_.erase(sound) > 0; }
  float SecondsPlayed() const { return static_cast<float>(frames_) * Time::kFrameStep; }
  // Where the time went, what was heard, and the warnings.
  std::string Summary() const;

  // Throws, and leaves a picture of the screen in the working folder.
  [[noreturn]] void Fail(std::string_view reason);

 private:
  void Observe();

  Driver::Options options_;
  std::ostream& trace_;
  std::optional<Driver> driver_;
  GameReport state_;
  std::set<int> fingers_;
  std::set<std::string> unasked_;
  int frames_ = 0;
  std::map<std::string, int> framesIn_;
  std::set<std::string> sounds_;
  std::map<std::string, int> warnings_;
  std::string error_;
  Log::Listener listener_;
};

}  // namespace kelmo
