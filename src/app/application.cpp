#include "app/application.h"

#include <fmt/format.h>

#include "content/catalog.h"
#include "engine/io/config.h"
#include "engine/scene/scenes.h"
#include "framework/persistence/game_state.h"
#include "platform/desktop/device_layer.h"

namespace kelmo {

Application::Application(const std::filesystem::path& configFile) : deviceLayer_(DeviceLayer::Create()) {
  Config::Load(configFile);
  RegisterContent();
}

Application::~Application() { GameState::Reset(); }

void Application::Start(std::string_view scene) {
  if (!Scenes::Exists(scene)) throw std::runtime_error(fmt::format("There is no scene named {}.", scene));
  Scenes::Load(scene);
}

}  // namespace kelmo
