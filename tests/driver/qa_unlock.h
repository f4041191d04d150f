#pragma once

#include <fmt/format.h>

#include "engine/graphics/screen.h"
#include "framework/qa/qa_tool_enabler.h"

namespace kelmo {

// The script that brings out the testers' panels: a finger in each corner. Its commands are parted by semicolons.
inline std::string QAUnlockScript() {
  return fmt::format(
      "down 0 px:5,5; down 1 px:{0},5; down 2 px:5,{1}; down 3 px:{0},{1}; wait {2}; up 0; up 1; up 2; up 3; frames 2",
      Screen::Width() - 5, Screen::Height() - 5, QAToolEnabler::kHoldSeconds + 0.1f);
}

}  // namespace kelmo
