#include "app/application.h"

#include <fmt/format.h>

#include "content/catalog.h"
#include "content/menus/menu_scenes.h"
#include "engine/host/engine.h"
#include "engine/io/config.h"
#include "engine/io/files.h"
#include "engine/scene/scenes.h"
#include "framework/persistence/file_paths.h"
#include "framework/persistence/game_state.h"
#include "growth/online/webviewer.h"
#include "platform/desktop/device_layer.h"
#include "sharing/menus/world_select.h"

namespace kelmo {

Application::Application(const std::filesystem::path& configFile) : deviceLayer_(DeviceLayer::Create()) {
  // Worlds that could not be saved would be lost with everything built in them, so a folder that will not take them
  // stops the start as the data folder does.
  for (const std::filesystem::path& folder : {FilePaths::WorldsPath(), FilePaths::InventoryPath().parent_path()}) {
    if (std::error_code why; !TryWriting(folder, why)) throw UnwritableFolder(folder, why);
  }
  Config::Load(configFile);
  RegisterContent();
}

Application::~Application() {
  // A game started after this one, as the driver starts them, opens on the start screen with nothing prepared.
  GameState::Reset();
  WebviewState::Reset();
  WorldSelect::FromWorld = false;
}

void Application::Start(std::string_view scene) {
  if (!Scenes::Exists(scene)) throw std::runtime_error(fmt::format("There is no scene named {}.", scene));
  PrepareThumbnailCopies();
  Scenes::Load(scene);
}

}  // namespace kelmo
