/*
 * Reads the command line into CommonOptions, hands them to the program passed in as a function,
 * and turns exceptions into an exit status. The size stays text until parsing is over, so a bad
 * one is reported in the same way as other errors.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <sstream>

#include "app/application.h"
#include "engine/pictures/picture_work.h"

namespace kelmo {
namespace {

glm::ivec2 ParseSize(const std::string& text) {
  constexpr int kSmallest = 200;
  constexpr int kLargest = 8192;
  std::istringstream stream(text);
  glm::ivec2 size;
  char cross = 0;
  stream >> size.x >> cross >> size.y;
  // Reading the second number must reach the end of the text, so 1280x720p is refused. The width
  // may equal the height but not be less, so its upper limit bounds the height too.
  if (stream.fail() || !stream.eof() || cross != 'x' || size.y < kSmallest || size.x < size.y || size.x > kLargest) {
    throw std::runtime_error(fmt::format("--size takes a landscape size such as 1280x720, not {}.", text));
  }
  return size;
}

}  // namespace

int RunProgram(CLI::App& parser, int argc, char** argv, const std::function<int(const CommonOptions&)>& run) {
  CommonOptions options{.scene = std::string(Application::kFirstScene)};
  std::string size = "1280x720";
  parser.add_option("--size", size, "The game's screen, in pixels")->option_text("WxH");
  parser.add_option("--data", options.data, "Keep worlds, photos and preferences under this folder")
      ->option_text("DIR");
  parser.add_option("--config", options.config, "Read settings from this JSON file")->option_text("FILE");
  parser.add_option("--scene", options.scene, "Start in this scene, for testing")->option_text("NAME");
  parser.set_version_flag("--version", parser.get_name() + " " KELMO_VERSION);

  // The program's statics are destroyed once it returns, and a picture's job may still use them.
  const struct PicturesStopped {
    PicturesStopped() = default;
    PicturesStopped(const PicturesStopped&) = delete;
    PicturesStopped& operator=(const PicturesStopped&) = delete;
    ~PicturesStopped() { PictureWork::Stop(); }
  } picturesStopped;
  try {
    parser.parse(argc, argv);
    options.size = ParseSize(size);
    return run(options);
  } catch (const CLI::Success& answer) {
    // Help and version requests arrive as CLI::Success, which is itself a std::exception, so this
    // handler must stand before the general one. Here exit prints the answer and gives status 0.
    return parser.exit(answer);
  } catch (const std::exception& error) {
    TellWhyItStops(parser, error);
    return EXIT_FAILURE;
  }
}

void TellWhyItStops(const CLI::App& parser, const std::exception& error) {
  fmt::print(stderr, "{}: {}\n", parser.get_name(), error.what());
}

}  // namespace kelmo
