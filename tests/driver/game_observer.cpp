/*
 * Fills a report in two ways: log lines, analytics events and sound effects are gathered by
 * callbacks as they happen, while the rest is read from the game when Report is called. Report
 * hands over the gathered lists and leaves them empty, so each entry appears in one report only.
 * Details of the world are added only when the game is set up.
 */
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
#include "platform/desktop/movie_screen.h"
#include "world/audio/music_manager.h"
#include "world/audio/simply_audio.h"
#include "world/jellies.h"
#include "world/model/world.h"

namespace kelmo {
namespace {

constexpr std::string_view kMusicFolder = "music/";

void ReportWorld(GameReport& report) {
  report.world = Jellies::CurrentWorld().Id();
  report.realm = Jellies::CurrentWorld().CurrentRealmId();
  if (const auto* mode = Jellies::GuiManager().CurrentMode()) report.mode = mode->Name();
  for (const JCharacterController* character : Jellies::CharacterManager().CharacterControllers) {
    // The list can hold empty slots. They are skipped, so an index in the report need not match
    // one here.
    if (!character) continue;
    const Vector2 position = character->Position();
    report.characters.push_back(
        {character->Data().CharacterID, position.x, position.y, std::string(ToString(character->State()))});
  }
}

// In the game the music player picks the track, and during a crossfade the other source still plays the old one;
// in the menus the one looping track is the music.
std::optional<GameReport::Music> MusicNow() {
  // The first active player decides, even when its current clip is null: then no source can match
  // it, and no music is reported.
  const AudioClip* current = nullptr;
  bool hasPlayer = false;
  Scenes::All().ForEachInChildren<MusicManager>([&](const MusicManager& player) {
    if (!player.IsActiveAndEnabled() || hasPlayer) return;
    hasPlayer = true;
    current = player.CurrentClip();
  });
  std::optional<GameReport::Music> music;
  Scenes::All().ForEachInChildren<AudioSource>([&](const AudioSource& source) {
    const AudioClip* clip = source.Clip();
    // The clip's folder tells music from other sounds, and the first source that matches wins.
    if (music || !clip || !source.IsPlaying() || !clip->Path().starts_with(kMusicFolder)) return;
    if (hasPlayer && clip != current) return;
    music = {clip->Path(), source.Volume(), source.TimeSamples()};
  });
  return music;
}

}  // namespace

// The listener is declared after gathered_, so the lists exist before a line can arrive and
// outlive the listener.
GameObserver::GameObserver(bool withInfo)
    : logListener_([this, withInfo](const Log::Line& line) {
        if (withInfo || line.level != Log::Level::Info) gathered_.log.push_back(line.message);
      }) {
  LocalAnalytics::EventTracked.Subscribe(*this, [this](const std::string& name, const std::string& properties) {
    gathered_.events.push_back({name, properties});
  });
  SimplyAudio::EffectStarted.Subscribe(*this,
                                       [this](const SAEffect& effect) { gathered_.sounds.push_back(effect.Name()); });
}

void GameObserver::ChooseWorld(int64_t id) { GameState::PrepareLoadWorld(id); }

GameReport GameObserver::Report() {
  // The callbacks write only to the lists, so every other field starts here at its default, and an
  // optional one stays empty unless set below.
  GameReport report = std::exchange(gathered_, {});
  report.scene = Scenes::ActiveName();
  report.frame = Time::FrameCount();
  if (const DeviceScreen* screen = DeviceLayer::Instance()->Front()) {
    report.cover = screen->Kind();
    if (const auto* movie = dynamic_cast<const MovieScreen*>(screen)) report.movie = movie->Name();
  }
  if (const ParentalLock* gate = ParentalLock::Current()) report.gate = NameOf(gate->Direction());
  report.masterVolume = Audio::MasterVolume();
  report.music = MusicNow();
  if (const Camera* camera = Camera::Main()) {
    const Vector3 position = camera->Object().Position();
    // The first entry of the projection scales x to the range -1 to 1, so its inverse is half the
    // width in view: a scale of 0.1 gives 10 units.
    report.camera = {position.x, position.y, 1 / camera->Projection()[0][0]};
  }
  if (Jellies::Instance() && Jellies::Instance()->IsGameSetup()) ReportWorld(report);
  return report;
}

}  // namespace kelmo
