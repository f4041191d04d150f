#pragma once

#include <string>
#include <vector>

#include "engine/io/text_table.h"
#include "engine/sound/audio_space.h"

namespace kelmo {

class AudioClip;

// What effects and loops share: their takes, and how each playing of them is tuned.
class SABase {
 public:
  const std::string& Name() const { return name_; }
  const std::vector<const AudioClip*>& Clips() const { return clips_; }

  // Every clip plays once before any repeats.
  const AudioClip* GetRandomClip() const;
  // Drawn afresh for every playing where the sound asks to vary.
  float NextPitch() const;
  float NextVolume() const;

  int Priority = 128;  // Lower comes first.
  float PitchOffset = 0;
  bool RandomPitch = false;
  Vector2 PitchRange{1, 1};
  float BaseVolume = 1;
  bool RandomVolume = false;
  Vector2 VolumeRange{0, 0};
  // How it is heard when it is played at a place in the world.
  float DopplerLevel = 1;
  RolloffMode VolumeRooloffMode = RolloffMode::Logarithmic;
  Vector2 Distance{1, 500};  // Nearest and farthest that count.
  float Spread = 0;          // Degrees.

 protected:
  explicit SABase(const TextTable::Entry& entry);

 private:
  std::string name_;
  std::vector<const AudioClip*> clips_;
  mutable std::vector<const AudioClip*> unusedClips_;
};

// A one-shot sound.
class SAEffect : public SABase {
 public:
  explicit SAEffect(const TextTable::Entry& entry);

  // By its name in "sounds/", such as "JellyPlace" or "pimbo/footstep". Throws AssetError.
  static const SAEffect& Named(std::string_view name);
  static const SAEffect* Find(std::string_view name);

  float Delay;
  bool DontOverride;  // While it sounds, its source is not taken for another effect.
};

// A sound that lasts for as long as it is asked for every frame.
class SALoop : public SABase {
 public:
  explicit SALoop(const TextTable::Entry& entry);

  static const SALoop& Named(std::string_view name);
  static const SALoop* Find(std::string_view name);

  float LoopFallIn;
  float LoopFallOff;
};

}  // namespace kelmo
