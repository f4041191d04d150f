#pragma once

#include <chrono>
#include <fstream>
#include <map>
#include <optional>

#include "engine/host/engine.h"

union SDL_Event;

namespace kelmo {

// Runs the engine in a real window, on the real clock, at 60 frames a second.
class DesktopHost {
 public:
  DesktopHost(glm::ivec2 size, bool fullscreen, const Folders& folders);

  // The user's own folders; the album has this name among their pictures.
  static Folders UserFolders(std::string_view albumName);

  // Returns when the window is closed, a signal arrives or the game quits. Whatever ends it, the game saves first.
  void Run();

  // Shows a sentence that stops the game in a window of its own, for a parent who started the game from the
  // desktop's menu and sees no standard error. Returns when it is closed, at once where no one could see it: with
  // no display, or one that draws off screen.
  static void ShowFatalMessage(const std::string& sentence);

 private:
  using Clock = std::chrono::steady_clock;

  void RunFrames();
  Time::Reading ReadClocks();
  void WaitForNextFrame();
  void HandleEvent(const SDL_Event& event);
  void HandleFinger(const SDL_Event& event);
  void HandleKey(const SDL_Event& event);

  // With KELMO_FRAME_TIMES naming a file, each frame adds a line to it: the scene, and the milliseconds of the
  // process's CPU time that the frame took to run and present. For timing the program as it really runs.
  std::optional<std::ofstream> frameTimes_;

  const Clock::time_point start_ = Clock::now();
  Clock::time_point lastFrame_ = start_;
  Clock::time_point deadline_ = start_;
  Engine engine_;
  std::map<std::pair<int64_t, int64_t>, int> fingers_;  // The device's ids for a finger, and the small one we give it.
  bool closed_ = false;
};

}  // namespace kelmo
