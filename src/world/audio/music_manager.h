#pragma once

#include <optional>

#include "framework/lifecycle/master_behaviour.h"

namespace kelmo {

class AudioClip;
class AudioSource;

// A realm's music: one piece in four arrangements, chosen by the camera's height, and a dance track with its beat.
class MusicManager final : public MasterBehaviour {
 public:
  static constexpr int danceMusicBpm = 117;

  // Asks for the dance track, for one frame.
  void ShouldPlayDanceMusic() { shouldPlayDanceMusic_ = true; }

  float TimeSinceLastBeat() const;  // 0 unless the dance track plays.
  static constexpr float TimeBetweenBeats() { return 60.f / danceMusicBpm; }

  void StartFadeOut(float duration);
  void OnPause(bool pauseStatus);

  float CurrentSourceVolume() const;
  void SetCurrentSourceVolume(float volume);  // Ignored during a crossfade.
  const AudioClip* CurrentClip() const;       // Null in silence.

  const AudioClip* SpaceMusic = nullptr;
  const AudioClip* SkyMusic = nullptr;
  const AudioClip* NormalMusic = nullptr;
  const AudioClip* UndergroundMusic = nullptr;
  const AudioClip* DanceMusic = nullptr;
  float SpaceMusicLowerBound = 0;
  float SkyMusicLowerBound = 0;
  float NormalMusicLowerBound = 0;
  float Volume = 1;
  float CrossfadeTime = 1;

 private:
  struct Fade {
    bool isCrossfade;
    float startTime;
    float duration;
    float sourceStartVolume;
    float fadeFromStartVolume;
  };

  void Setup() override;
  void Tick() override;

  const AudioClip* TrackForHeight(float y) const;
  void SelectTrack();
  void PlayClip(const AudioClip& clip, bool fromCurrentPosition);
  void StartCrossfade();
  void AdvanceFade(Fade fade);
  void UpdateDanceBeat();
  bool IsPlayingDanceMusic() const;

  AudioSource* source_ = nullptr;
  AudioSource* fadeFrom_ = nullptr;
  std::optional<Fade> fade_;
  bool musicEnabled_ = true;
  bool shouldPlayDanceMusic_ = false;
  int numberOfBeats_ = 0;
  double lastBeatTime_ = 0;
};

}  // namespace kelmo
