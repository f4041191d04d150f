#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "engine/sound/audio_clip.h"
#include "engine/sound/audio_space.h"

namespace kelmo {

class Voice;

// Plays one clip at a time, flat, as if at the listener's ear, unless it is placed: then it is heard from where its
// object is, as its space says.
class AudioSource final : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  const AudioClip* Clip() const { return clip_; }
  void SetClip(const AudioClip* clip);  // Stops it.

  void SetLoop(bool loop);
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);
  float Volume() const { return volume_; }
  void SetVolume(float volume);  // Clamped to 0..1.

  // For the device's own sounds, which are heard while the game is muted.
  void BypassMasterVolume();

  bool IsPlaced() const { return placed_; }
  void SetPlaced(bool placed);
  const AudioSpace& Space() const { return space_; }
  void SetSpace(const AudioSpace& space);
  // How it is heard now, after its own volume and pitch.
  const Hearing& Heard() const;

  void Play();  // From the start, unless a position was set since it stopped.
  void Stop();
  bool IsPlaying() const;

  // 0 once it has stopped or ended.
  int TimeSamples() const;
  void SetTimeSamples(int samples);
  float Time() const;

 private:
  void OnDestroy() override { Stop(); }

  std::unique_ptr<Voice> voice_;
  const AudioClip* clip_ = nullptr;
  float pitch_ = 1;
  float volume_ = 1;
  int startSample_ = 0;
  bool placed_ = false;
  AudioSpace space_;
};

namespace Audio {

float MasterVolume();
void SetMasterVolume(float volume);

// Seconds of sound mixed since start-up.
double DspTime();

}  // namespace Audio
}  // namespace kelmo
