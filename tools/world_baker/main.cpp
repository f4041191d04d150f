// Turns the text map of a premade world into a saved world, and has the game itself take its thumbnail.
// A map can also be baked into a photo, with its code.

#include <fmt/format.h>

#include <iostream>

#include "app/application.h"
#include "engine/host/engine.h"
#include "framework/persistence/file_paths.h"
#include "framework/persistence/game_state.h"
#include "interface/gui/gui_manager.h"
#include "sharing/photo_capture/photo_buttons.h"
#include "world/jellies.h"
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

// The game on the world that has just been saved, on a screen that nobody sees.
class Studio {
 public:
  explicit Studio(const Folders& folders) : engine_({.folders = folders}) {
    GameState::PrepareLoadWorld(kWorldId);
    Application::Start("Game");
    Settle();
  }

  // The last frame is drawn in full, for the thumbnail is cut from it.
  void Settle() {
    for (int i = 1; i <= kFramesToSettle; ++i) {
      const auto drawing = i == kFramesToSettle ? Engine::Drawing::Full : Engine::Drawing::WithoutPixels;
      engine_.RunFrame({.realSeconds = ++frame_ * double{Time::kFrameStep}}, drawing);
    }
  }

 private:
  Engine engine_;
  Application application_{{}};
  int frame_ = 0;
};

void BakeWorld(const Folders& folders, const fs::path& output) {
  fs::remove_all(output);
  fs::create_directories(output);
  // Copied before the game opens it, which changes it.
  fs::copy(FilePaths::WorldBasePath(kWorldId), output, fs::copy_options::recursive);
  const Studio studio(folders);
  ScreenshotManager::SaveScreenshot(output / FilePaths::WorldScreenshotPath(kWorldId).filename());
}

void BakePhoto(const Folders& folders, const fs::path& output) {
  Studio studio(folders);
  // The first press opens the viewfinder, and the second is the shutter.
  for (int press = 0; press < 2; ++press) {
    Jellies::GuiManager().PhotoButton->PerformAction();
    studio.Settle();
  }
  fs::create_directories(output.parent_path());
  fs::copy_file(Album::Photos().at(0), output, fs::copy_options::overwrite_existing);
}

void Bake(const fs::path& map, const fs::path& legend, const fs::path& output, const fs::path& scratch) {
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  const Folders folders = Folders::Under(scratch);
  Folders::SetCurrent(folders);
  WorldMap(ReadTable(map), ReadTable(legend)).Save(kWorldId);
  if (output.extension() == ".png") return BakePhoto(folders, output);
  BakeWorld(folders, output);
}

}  // namespace
}  // namespace kelmo

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "Usage: kelmo-world-baker MAP LEGEND OUTPUT SCRATCH\nOUTPUT is a world's folder, or a photo's PNG "
                 "file. Folders are emptied first.\n";
    return 2;
  }
  try {
    kelmo::Bake(argv[1], argv[2], argv[3], argv[4]);
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
