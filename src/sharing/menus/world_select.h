#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/lifecycle/root.h"

namespace kelmo {

class AudioClip;
class AudioSource;
class Camera;
class RepeatTimeMotor;
class SAEffect;
class SimplyAudio;
class TouchInputSystem;
class WorldSelectController;

// Which premade worlds the new ones are copied from.
struct PremadeWorldsPattern {
  std::string TutorialWorldName;
  std::vector<std::string> Names;  // Taken in turn, once the tutorial has been shown.
};

// The root of the scene with the start screen and the grid of worlds.
class WorldSelect final : public RootBehaviour<WorldSelect> {
 public:
  // The player is coming back from a world, so the scene opens straight on the grid.
  static inline bool FromWorld = false;

  WorldSelect();
  ~WorldSelect() override;

  // Valid while the scene exists.
  static SimplyAudio& Audio();
  static kelmo::PremadeWorldsPattern& PremadeWorldsPattern();
  // Answers how long the sound lasts, for a fade that should not cut it off; 0 if it found no voice.
  static float PlaySound(const SAEffect* effect);

  // The world is made even if a running transition keeps the player from entering it.
  static void EnterNewWorld(float fadeTime);
  // 0 when nothing could be copied, for which the game scene makes an empty world.
  static std::int64_t CreateNewWorld();
  static std::string GetNextPremadeWorldName();

  static bool CheckMusicEnabled();
  void StartMusicFadeOut(float fadeTime);

  const std::unique_ptr<TouchInputSystem> touchInputSystem;
  const std::unique_ptr<WorldSelectController> Controller;

  // Wired by the scene's builder.
  const AudioClip* music = nullptr;
  Camera* camera = nullptr;
  kelmo::PremadeWorldsPattern premadeWorldsPattern;

 private:
  void Init() override;
  void Setup() override;
  void Tick() override;
  void OnApplicationPause(bool paused) override;

  std::unique_ptr<SimplyAudio> simplyAudio_;
  std::unique_ptr<RepeatTimeMotor> repeatTimeMotor_;
  AudioSource* musicSource_ = nullptr;
  float musicFadeTime_ = -1;  // Negative while the music is not fading.
  float musicFadeTimestamp_ = 0;
};

}  // namespace kelmo
