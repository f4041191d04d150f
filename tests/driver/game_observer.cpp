#include "driver/game_observer.h"

#include "characters/character/jcharacter_controller.h"
#include "characters/character/jcharacter_manager.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/sound/audio_source.h"
#include "framework/persistence/game_state.h"
#include "growth/parental_gate/parental_lock.h"
#include "interface/gui/gui_manager.h"
#include "platform/desktop/device_layer.h"
#include "platform/desktop/local_analytics.h"
#include "world/audio/simply_audio.h"
#include "world/jellies.h"
#include "world/model/world.h"

namespace kelmo {
namespace {

void ReportWorld(GameReport& report) {
  report.world = Jellies::CurrentWorld().Id();
  report.realm = Jellies::CurrentWorld().CurrentRealmId();
  if (const auto* mode = Jellies::GuiManager().CurrentMode()) report.mode = mode->Name();
  for (const JCharacterController* character : Jellies::CharacterManager().CharacterControllers) {
    if (!character) continue;
    const Vector2 position = character->Position();
    report.characters.push_back(
        {character->Data().CharacterID, position.x, position.y, std::string(ToString(character->State()))});
  }
}

}  // namespace

GameObserver::GameObserver()
    : logListener_([this](const Log::Line& line) {
        if (line.level != Log::Level::Info) gathered_.log.push_back(line.message);
      }) {
  LocalAnalytics::EventTracked.Subscribe(*this, [this](const std::string& name, const std::string& properties) {
    gathered_.events.push_back({name, properties});
  });
  SimplyAudio::EffectStarted.Subscribe(*this,
                                       [this](const SAEffect& effect) { gathered_.sounds.push_back(effect.Name()); });
}

void GameObserver::ChooseWorld(int64_t id) { GameState::PrepareLoadWorld(id); }

GameReport GameObserver::Report() {
  GameReport report = std::exchange(gathered_, {});
  report.scene = Scenes::ActiveName();
  report.frame = Time::FrameCount();
  if (const DeviceScreen* screen = DeviceLayer::Instance()->Front()) report.cover = screen->Kind();
  if (const ParentalLock* gate = ParentalLock::Current()) report.gate = NameOf(gate->Direction());
  report.masterVolume = Audio::MasterVolume();
  if (const Camera* camera = Camera::Main()) {
    const Vector3 position = camera->Object().Position();
    report.camera = {position.x, position.y, 1 / camera->Projection()[0][0]};
  }
  if (Jellies::Instance() && Jellies::Instance()->IsGameSetup()) ReportWorld(report);
  return report;
}

}  // namespace kelmo
