#pragma once

#include <time.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/scene/scenes.h"

namespace kelmo {

// The processor time of the calling thread alone: what a frame costs the game, whatever is done beside it.
inline double ThreadProcessorSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The most processor time that one call of `frame` took of the calling thread, over calls until `done`.
inline double LongestOf(const std::function<void()>& frame, const std::function<bool()>& done) {
  double longest = 0;
  while (!done()) {
    const double start = ThreadProcessorSeconds();
    frame();
    longest = std::max(longest, ThreadProcessorSeconds() - start);
  }
  return longest;
}

// The same, but for the calls that end in building a scene, which cost what they cost with any picture.
inline double LongestOfButScenesBuilt(const std::function<void()>& frame, const std::function<bool()>& done) {
  double longest = 0;
  while (!done()) {
    // A copy, since the name that it refers to changes as a scene is built.
    const std::string scene(Scenes::ActiveName());  // NOLINT(performance-unnecessary-copy-initialization)
    const double start = ThreadProcessorSeconds();
    frame();
    if (Scenes::ActiveName() == scene) longest = std::max(longest, ThreadProcessorSeconds() - start);
  }
  return longest;
}

}  // namespace kelmo
