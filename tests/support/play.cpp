/*
 * Opens the game on a test's own data folder and plays scripts into it, stopping with a throw at
 * the first command that the driver refuses.
 */
#include "support/play.h"

namespace kelmo {

void Play::Open(std::string scene, std::optional<int64_t> world) {
  // The old game saves as it closes, before the new one opens on the same folder.
  Close();
  options.data = Data();
  options.scene = std::move(scene);
  options.world = world;
  driver_.emplace(options);
}

void Play::Launch() { Open(std::string(Application::kFirstScene), {}); }

void Play::OpenScene(std::string scene) {
  Open(std::move(scene), {});
  driver_->Until(options.scene);
}

void Play::OpenWorld(int64_t id) {
  Open("", id);
  Do("until Game; wait 1");
}

void Play::OpenWorldAtItsStart(int64_t id) {
  Open("", id);
  Do("until Game");
}

void Play::OpenEmptyStage() { Open("", {}); }

void Play::Do(std::string_view script) {
  while (!script.empty()) {
    const std::string line(script.substr(0, script.find_first_of(";\n")));
    const auto [ok, json] = driver_->Execute(line);
    if (!ok) throw std::runtime_error(fmt::format("\"{}\" answered {}", line, json));
    // The last line has no separator after it, so the step is capped at what is left.
    script.remove_prefix(std::min(line.size() + 1, script.size()));
  }
}

}  // namespace kelmo
