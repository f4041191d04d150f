/*
 * Steers the volume of the current music by the radios that are placed and overlap the camera's
 * frustum. Each update scans the whole list, notes whether a radio in view is on, and moves the
 * volume one step up or down within 0 and the music's own Volume.
 */
#include "world/audio/radio_manager.h"

#include "characters/collision/collision_system.h"
#include "characters/objects/jelly_object.h"
#include "characters/objects/kinds/radio_object.h"
#include "engine/scene/time.h"
#include "world/audio/music_manager.h"
#include "world/camera/game_camera.h"
#include "world/jellies.h"

namespace kelmo {
namespace {

constexpr float kFadeTime = 1;

// The placed object of a radio that can be seen; null for any other.
JellyObject* OnScreen(const RadioObject* radio) {
  JellyObject* object = radio ? radio->RootObject() : nullptr;
  const bool seen = object && object->Collider().Bounds().Overlaps(GameCamera::Instance()->GetFrustum()) &&
                    Jellies::CollisionSystem().ContainsObjectCollider(object->Collider());
  return seen ? object : nullptr;
}

}  // namespace

void RadioManager::AddRadio(RadioObject& radio) {
  RemoveRadio(radio);
  radios_.emplace_back(&radio);
}

void RadioManager::RemoveRadio(RadioObject& radio) {
  // Entries that have become null go as well. AddRadio calls this first, so a radio added twice is
  // listed once.
  std::erase_if(radios_, [&](const RadioObject* each) { return !each || each == &radio; });
}

void RadioManager::SetAllRadiosInView(bool active) {
  for (const RadioObject* radio : radios_) {
    if (JellyObject* object = OnScreen(radio)) object->State.ToggleOn = active;
  }
}

void RadioManager::Update() {
  bool anyOnScreen = false;
  radioOnScreenIsPlaying_ = false;
  for (const RadioObject* radio : radios_) {
    const JellyObject* object = OnScreen(radio);
    anyOnScreen = anyOnScreen || object;
    radioOnScreenIsPlaying_ = radioOnScreenIsPlaying_ || (object && object->State.ToggleOn);
  }

  MusicManager& music = Jellies::MusicManager();
  // A forced fade outranks the radios, and with none in view the music rises. At Volume 0.8 a
  // frame of 0.05 s moves it by 0.04, so a full fade takes one second.
  const float direction = shouldFadeOutMusic_ || (anyOnScreen && !radioOnScreenIsPlaying_) ? -1 : 1;
  const float change = direction * music.Volume / kFadeTime * Time::Delta();
  music.SetCurrentSourceVolume(std::clamp(music.CurrentSourceVolume() + change, 0.f, music.Volume));
}

}  // namespace kelmo
