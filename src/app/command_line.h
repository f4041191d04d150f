#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/math/math.h"

namespace CLI {
class App;
}

namespace kelmo {

// The options of every program that runs the game.
struct CommonOptions {
  glm::ivec2 size{1280, 720};
  std::filesystem::path data;
  std::filesystem::path config;
  std::string scene;
};

// Reads the common options, and those already added to `parser`, and then runs the program. Whatever goes wrong is
// said in one sentence. Answers the exit status.
int RunProgram(CLI::App& parser, int argc, char** argv, const std::function<int(const CommonOptions&)>& run);

// That sentence on standard error, after the program's name.
void TellWhyItStops(const CLI::App& parser, const std::exception& error);

}  // namespace kelmo
