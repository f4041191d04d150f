/*
 * Turns the audio source's sample position into numbered beats, and restarts the button's pulse on
 * beats 1 and 5 of each loop.
 */
#include "world/audio/music_beats.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/sound/audio_source.h"

namespace kelmo {

void MusicBeats::SetAudioSource(AudioSource& source) {
  audioSource_ = &source;
  loopLength_ = source.Clip() ? source.Clip()->Samples() / kLoopsInSong : 0;
  beatLength_ = loopLength_ / kBeatsInLoop;
}

void MusicBeats::OnUpdate() {
  if (!audioSource_ || loopLength_ == 0) return;
  const int previous = std::exchange(time_, audioSource_->TimeSamples() % loopLength_);
  // With 80000 samples in a loop, beat 3 is due from 30000. After beat 7 the counter is 8, and
  // beat 0 waits for the position to wrap.
  const bool wrapped = time_ < previous && currentBeat_ == kBeatsInLoop;
  if (time_ < beatLength_ * currentBeat_ && !wrapped) return;
  currentBeat_ %= kBeatsInLoop;
  OnBeat(currentBeat_++);
}

BeatButton::BeatButton(MusicBeats& musicBeats) {
  musicBeats.OnBeat.Subscribe(*this, [this](int beat) {
    if (beat % 4 == 1) timer_ = 0;
  });
}

void BeatButton::OnUpdate() {
  timer_ += Time::Delta();
  Object().SetLocalScale(1 + beatScaleCurve.Evaluate(timer_ / beatLength));
}

}  // namespace kelmo
