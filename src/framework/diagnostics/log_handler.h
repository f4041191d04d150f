#pragma once

#include <string>

// Hands every error line, its trace and a note on the game's state to the crash reporter.
namespace kelmo::LogHandler {

// Later calls do nothing.
void Init();

std::string GetAdditionalAppData();

}  // namespace kelmo::LogHandler
