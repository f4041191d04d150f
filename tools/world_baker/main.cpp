// Turns the text map of a premade world into a saved world, and has the game itself take its thumbnail.

#include <fmt/format.h>

#include <iostream>

#include "app/application.h"
#include "engine/host/engine.h"
#include "framework/persistence/file_paths.h"
#include "framework/persistence/game_state.h"
#include "world/rendering/screenshot_manager.h"
#include "world_map.h"

namespace kelmo {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kWorldId = 1;
constexpr int kFramesToSettle = 90;

TextTable ReadTable(const fs::path& file) {
  const std::optional<Bytes> text = ReadFile(file);
  if (!text) throw AssetError(fmt::format("{} cannot be read.", file.native()));
  return {AsText(*text), file.filename()};
}

void Photograph(const Folders& folders, const fs::path& picture) {
  // The squarer the screen, the more of the world a thumbnail shows.
  Engine engine({.screen = {1024, 768}, .folders = folders});
  const Application application({});
  GameState::PrepareLoadWorld(kWorldId);
  Application::Start("Game");
  for (int frame = 1; frame <= kFramesToSettle; ++frame)
    engine.RunFrame({.realSeconds = frame * double{Time::kFrameStep}}, Engine::Drawing::WithoutPixels);
  ScreenshotManager::SaveScreenshot(picture);
}

void Bake(const fs::path& map, const fs::path& legend, const fs::path& output, const fs::path& scratch) {
  for (const fs::path& folder : {output, scratch}) {
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  const Folders folders = Folders::Under(scratch);
  Folders::SetCurrent(folders);
  WorldMap(ReadTable(map), ReadTable(legend)).Save(kWorldId);

  // Copied before the game opens it, which changes it.
  fs::copy(FilePaths::WorldBasePath(kWorldId), output, fs::copy_options::recursive);
  Photograph(folders, output / FilePaths::WorldScreenshotPath(kWorldId).filename());
}

}  // namespace
}  // namespace kelmo

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "Usage: kelmo-world-baker MAP LEGEND OUTPUT SCRATCH\nBoth folders are emptied first.\n";
    return 2;
  }
  try {
    kelmo::Bake(argv[1], argv[2], argv[3], argv[4]);
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
