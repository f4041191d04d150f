#pragma once

#include <vector>

#include "engine/scene/event.h"
#include "framework/lifecycle/master_behaviour.h"
#include "world/audio/sounds.h"

namespace kelmo {

class AudioSource;
class SimplyAudio;

// One of the audio service's voices. Hold it by Handle: it goes with its scene.
class SASource final : public Component {
 public:
  explicit SASource(SimplyAudio& service) : simplyAudio_(service) {}

  AudioSource& Source() const { return *source_; }
  int PlayID() const { return playId_; }
  // The sound's rank among the voices. The mixer has room for them all, so none is dropped for another.
  int Priority() const { return priority_; }

  bool IsDone() const;

 private:
  friend class SimplyAudio;

  void OnWake() override;
  void OnUpdate() override;
  void Play();
  Routine PlayAfter(float delay);

  SimplyAudio& simplyAudio_;
  AudioSource* source_ = nullptr;
  int playId_ = -1;
  int priority_ = 128;
  bool dontOverride_ = false;
  const SALoop* currentLoop_ = nullptr;
  float firstLoopTime_ = 0;
  float lastLoopTime_ = 0;
  float loopBaseVolume_ = 1;
};

// A scene's sound effects: a ring of voices for one-shots and a few for loops. A null sound plays nothing.
class SimplyAudio final : public SubComponent {
 public:
  static constexpr int EffectSrcCount = 10;
  static constexpr int LoopSrcCount = 5;
  static constexpr float kOwnPitch = -1;

  static inline Event<const SAEffect&> EffectStarted;

  void Setup() override;

  // `volume` scales the sound's own, and `pitch` replaces it.
  SASource* PlayEffect(const SAEffect* effect, float volume = 1, float pitch = kOwnPitch);

  // Heard from that place, farther off quieter and to its side. A delayed sound takes its voice only when it starts.
  void PlayEffect(const SAEffect* effect, const Vector3& position);

  // Keeps a loop sounding for one more frame. Pass back what the last call gave; null means no voice was free.
  SASource* PlayLoop(const SALoop* loop, SASource* currentSource);

  void StopEffectByPlayId(int playId);
  bool IsEffectPlaying(int playId) const;
  float TimeForEffect(int playId) const;  // -1 when it is not playing.

 private:
  friend class SASource;

  SASource& GetSrc();
  SASource& TakeSource(const SAEffect& effect, float volume, float pitch);
  void ConfigSource(SASource& source, const SABase& sound, bool loop, float volume, float pitch);
  const SASource* FindPlaying(int playId) const;
  Routine PlayAt(const SAEffect* effect, Vector3 position);

  std::vector<SASource*> effectSrcPool_;
  std::vector<SASource*> loopSrcPool_;
  int effectSrcPoolI_ = 0;
  int playIDCount_ = 0;
};

}  // namespace kelmo
