/*
 * Runs the menu scene's shared services: touch, sounds, music and the making of new worlds. Init
 * registers the parts, Setup then starts the music on the camera's object, and Tick does nothing
 * but fade it. A new world is copied from a premade one chosen by a saved count, handed to the
 * game state, and only then entered through the controller.
 */
#include "sharing/menus/world_select.h"

#include "engine/graphics/camera.h"
#include "engine/io/preferences.h"
#include "engine/scene/time.h"
#include "engine/sound/audio_clip.h"
#include "engine/sound/audio_source.h"
#include "framework/persistence/data_manager.h"
#include "framework/persistence/game_state.h"
#include "growth/online/game_analytics.h"
#include "interface/touch/touch_input_system.h"
#include "sharing/menus/world_select_controller.h"
#include "world/audio/music_beats.h"
#include "world/audio/simply_audio.h"
#include "world/rendering/repeat_time_motor.h"

namespace kelmo {
namespace {

constexpr float kMusicVolume = 0.3f;

}  // namespace

WorldSelect::WorldSelect()
    : touchInputSystem(std::make_unique<TouchInputSystem>()), Controller(std::make_unique<WorldSelectController>()) {}

WorldSelect::~WorldSelect() = default;

SimplyAudio& WorldSelect::Audio() { return *Instance()->simplyAudio_; }

PremadeWorldsPattern& WorldSelect::PremadeWorldsPattern() { return Instance()->premadeWorldsPattern; }

float WorldSelect::PlaySound(const SAEffect* effect) {
  const SASource* voice = Audio().PlayEffect(effect);
  // Without a voice or a clip the length is 0, which callers can pass on as a fade time.
  const AudioClip* clip = voice ? voice->Source().Clip() : nullptr;
  return clip ? clip->Length() : 0;
}

void WorldSelect::EnterNewWorld(float fadeTime) {
  GameState::PrepareNewWorld(CreateNewWorld());
  Instance()->Controller->GotoGame(fadeTime);
}

std::int64_t WorldSelect::CreateNewWorld() {
  Analytics::SendCreatedWorldEvent();
  // Must come before the count is raised, since the name is chosen from the count.
  const std::string name = GetNextPremadeWorldName();
  const std::int64_t id = name.empty() ? 0 : DataManager::NewWorldFromPremade(name);

  // The count comes from a file, so it may be anything: let it wrap round.
  ApplicationData& data = GameState::GetApplicationData();
  // Added in 64 bits, so the largest int becomes the smallest instead of overflowing.
  data.CreatedWorldsCount = static_cast<int>(data.CreatedWorldsCount + std::int64_t{1});
  DataManager::SaveApplicationData(data);
  return id;
}

std::string WorldSelect::GetNextPremadeWorldName() {
  const auto& [tutorial, names] = PremadeWorldsPattern();
  if (!GameState::HasShownTutorial()) return tutorial;
  if (names.empty()) return {};

  const std::int64_t count = std::ssize(names);
  const std::int64_t sinceTutorial = GameState::GetApplicationData().CreatedWorldsCount - std::int64_t{1};
  // The first world brings the count to 1, so the next takes names[0]. With 3 names a count of 0
  // gives -1, whose remainder is -1, and (-1 + 3) % 3 = 2 is still a valid index.
  return names[(sinceTutorial % count + count) % count];
}

bool WorldSelect::CheckMusicEnabled() { return Preferences::GetInt("music_enabled", 1) != 0; }

void WorldSelect::StartMusicFadeOut(float fadeTime) {
  musicFadeTime_ = fadeTime;
  musicFadeTimestamp_ = Time::Now();
}

// This is also the order in which they are set up and ticked.
void WorldSelect::Init() {
  AddSubComponent(*touchInputSystem);
  InitSubComponent(simplyAudio_);
  AddSubComponent(*Controller);
  InitSubComponent(repeatTimeMotor_);
  HardwareButtons::InstantiateFor(Object());
}

void WorldSelect::Setup() {
  musicSource_ = &camera->Object().Add<AudioSource>();
  musicSource_->SetClip(music);
  musicSource_->SetLoop(true);
  musicSource_->SetVolume(kMusicVolume);
  if (CheckMusicEnabled()) musicSource_->Play();
  Object().Get<MusicBeats>()->SetAudioSource(*musicSource_);
}

void WorldSelect::Tick() {
  if (musicFadeTime_ < 0) return;

  // A fade time of 0 counts as finished, which avoids dividing by zero. With 2 seconds, the volume
  // after 1 second is 0.15, half of 0.3.
  const float progress = musicFadeTime_ > 0 ? (Time::Now() - musicFadeTimestamp_) / musicFadeTime_ : 1;
  if (progress > 0.99f) {
    musicSource_->Stop();
    // Restored once the music is silent, so that a later Play does not start at the faded volume.
    musicSource_->SetVolume(kMusicVolume);
    musicFadeTime_ = -1;
  } else {
    musicSource_->SetVolume(Lerp(kMusicVolume, 0, progress));
  }
}

void WorldSelect::OnApplicationPause(bool paused) {
  touchInputSystem->SetPaused(paused);
  if (paused) return;

  Controller->OnResume();
  // The player may be back from the settings.
  if (!musicSource_) return;
  if (!CheckMusicEnabled())
    musicSource_->Stop();
  else if (!musicSource_->IsPlaying())
    musicSource_->Play();
}

}  // namespace kelmo
