/*
 * Keeps a source's settings and hands them to its voice, which does the playing. A start position
 * waits here until Play uses it up.
 */
#include "engine/sound/audio_source.h"

#include "engine/math/math.h"
#include "engine/sound/mixer.h"
#include "engine/sound/voice.h"

namespace kelmo {

AudioSource::AudioSource() : voice_(std::make_unique<Voice>()) {}

AudioSource::~AudioSource() = default;

void AudioSource::SetClip(const AudioClip* clip) {
  // This also drops a waiting start position, so set the position after the clip.
  Stop();
  clip_ = clip;
}

void AudioSource::SetLoop(bool loop) { voice_->SetLoop(loop); }

void AudioSource::SetPitch(float pitch) {
  constexpr float kLowestPitch = 0.01f;
  voice_->SetPitch(pitch_ = std::max(pitch, kLowestPitch));
}

void AudioSource::SetVolume(float volume) { voice_->SetVolume(volume_ = Clamp01(volume)); }

void AudioSource::BypassMasterVolume() { voice_->BypassMasterVolume(); }

void AudioSource::SetPlaced(bool placed) {
  placed_ = placed;
  // The voice gets the space together with the object, which is why SetSpace comes through here
  // again.
  voice_->SetPlace(placed ? &Object() : nullptr, space_);
}

void AudioSource::SetSpace(const AudioSpace& space) {
  space_ = space;
  SetPlaced(placed_);
}

const Hearing& AudioSource::Heard() const { return voice_->Heard(); }

void AudioSource::Play() {
  // The position serves one Play and is kept inside the clip: 5000 in a clip of 1000 samples
  // starts at 999.
  if (clip_) voice_->Play(*clip_, std::clamp(std::exchange(startSample_, 0), 0, clip_->Samples() - 1));
}

void AudioSource::Stop() {
  voice_->Stop();
  startSample_ = 0;
}

bool AudioSource::IsPlaying() const { return voice_->IsPlaying(); }

int AudioSource::TimeSamples() const { return voice_->Position(); }

void AudioSource::SetTimeSamples(int samples) {
  startSample_ = samples;
  // While playing it jumps by starting again from there.
  if (IsPlaying()) Play();
}

float AudioSource::Time() const {
  // Counts in the clip's own seconds, whatever the pitch: sample 22050 at 44100 a second is 0.5.
  return clip_ ? static_cast<float>(TimeSamples()) / static_cast<float>(clip_->Frequency()) : 0;
}

float Audio::MasterVolume() { return Mixer::Current().MasterVolume(); }

void Audio::SetMasterVolume(float volume) { Mixer::Current().SetMasterVolume(volume); }

double Audio::DspTime() { return Mixer::Current().Time(); }

}  // namespace kelmo
