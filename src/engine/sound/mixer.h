#pragma once

#include <AL/alc.h>

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "engine/sound/audio_space.h"

namespace kelmo {

class AudioClip;
class SceneObject;
class Voice;

// The sound device. Without speakers it mixes into memory, so that sounds still take their time and end.
class Mixer {
 public:
  static constexpr int kFrequency = 44100;

  enum class Output { Speakers, Memory };

  explicit Mixer(Output output);
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;
  ~Mixer();

  static Mixer& Current();

  // Once a frame, with the real time that has passed.
  void Advance(double seconds);
  void SetPaused(bool paused);

  // The stereo samples of the last Advance, if they were mixed into memory.
  std::span<const int16_t> LastMixed() const { return mixed_; }

  double Time() const { return time_; }
  float MasterVolume() const { return masterVolume_; }
  void SetMasterVolume(float volume);

  // Where the sources that are heard from their places are heard from. Without it they are heard flat.
  void SetListener(const SceneObject* listener);
  const SceneObject* Listener() const { return listener_; }
  const std::optional<AudioPlace>& Ear() const { return ear_; }
  Vector3 EarRight() const;

 private:
  friend class Voice;

  // A short clip, decoded.
  struct Buffer {
    static constexpr int kBlock = 1024;

    unsigned name = 0;
    std::vector<float> peaksAhead;  // For each block of samples: the loudest from there to the end.
  };

  bool Open(Output output);
  const Buffer& BufferOf(const AudioClip& clip);

  void Hear(float seconds);

  // Turns everything down just far enough that the voices stay under -6 dBFS even if all their peaks fall
  // together, as when a bomb pops nine jellies at once. Otherwise the level rises by `recovery`.
  void KeepHeadroom(float recovery);

  Output output_ = Output::Memory;
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::vector<Voice*> voices_;
  std::map<const AudioClip*, Buffer> buffers_;
  std::vector<int16_t> mixed_;
  const SceneObject* listener_ = nullptr;
  std::optional<AudioPlace> ear_;
  double time_ = 0;
  float masterVolume_ = 1;
  float level_ = 1;
};

}  // namespace kelmo
