#pragma once

#include "engine/math/curve.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace kelmo {

class AudioSource;

// Counts the beats of the menu tune, which is four loops of eight beats.
class MusicBeats final : public Component {
 public:
  void SetAudioSource(AudioSource& source);

  Event<int> OnBeat;  // 0 to 7, and at most one a frame.

 private:
  static constexpr int kLoopsInSong = 4;
  static constexpr int kBeatsInLoop = 8;

  void OnUpdate() override;

  Handle<AudioSource> audioSource_;
  int loopLength_ = 0;  // These three are in samples.
  int beatLength_ = 0;
  int time_ = 0;
  int currentBeat_ = 0;
};

// Makes its object pulse twice in each loop of the menu tune.
class BeatButton final : public Component {
 public:
  explicit BeatButton(MusicBeats& musicBeats);

  Curve beatScaleCurve{{0, 0}, {0.2f, 0.09f}, {0.6f, -0.02f}, {1, 0}};
  float beatLength = 0.6f;

 private:
  void OnUpdate() override;

  float timer_ = 0;
};

}  // namespace kelmo
