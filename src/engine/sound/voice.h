#pragma once

#include <array>
#include <optional>

#include "engine/sound/audio_space.h"
#include "engine/sound/vorbis_file.h"

namespace kelmo {

class AudioClip;
class SceneObject;

// One channel of the mixer. It plays a short clip from memory, and a long one a few chunks ahead of the ear.
class Voice {
 public:
  Voice();
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;
  ~Voice();

  void Play(const AudioClip& clip, int fromSample);
  void Stop();
  bool IsPlaying() const;
  int Position() const;

  void SetLoop(bool loop);
  void SetPitch(float pitch);
  void SetVolume(float volume);
  void BypassMasterVolume();

  // Heard from where `place` is, against the mixer's listener; null is flat, as if at the ear.
  void SetPlace(const SceneObject* place, const AudioSpace& space);
  const Hearing& Heard() const { return hearing_; }

 private:
  friend class Mixer;

  static constexpr int kChunkSamples = 8192;
  static constexpr int kChunks = 6;

  static void Fill(unsigned buffer, const AudioClip& clip, std::span<const int16_t> values);

  int Query(int parameter) const;
  float PeakAhead() const;  // The most that it can still add to the mix.
  void ApplyGain() const;
  void Hear(float seconds);
  void ApplyHearing();
  void Refill();
  bool QueueChunk();

  unsigned source_ = 0;
  const AudioClip* clip_ = nullptr;
  std::span<const float> peaksAhead_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool bypassesMaster_ = false;

  const SceneObject* place_ = nullptr;
  AudioSpace space_;
  AudioPlace tracked_;
  Hearing hearing_;

  std::optional<VorbisFile> stream_;
  std::array<unsigned, kChunks> chunks_{};  // Used in rotation.
  int nextChunk_ = 0;
  int queueStart_ = 0;  // The clip's sample at the head of the queue.
};

}  // namespace kelmo
