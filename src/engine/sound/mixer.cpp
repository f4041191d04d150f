/*
 * Plays the voices through one OpenAL context, on speakers or rendered into memory, and keeps
 * their sum under a ceiling. Voices enter themselves in `voices_` and borrow decoded buffers, so
 * the mixer must exist before them and outlive them. Advance moves the clock, updates how the
 * voices are heard, sets the level from that, renders if the output is memory, and refills the
 * streams.
 */
#include "engine/sound/mixer.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include <cassert>
#include <cmath>
#include <utility>

#include "engine/io/log.h"
#include "engine/math/math.h"
#include "engine/scene/scene_object.h"
#include "engine/sound/audio_clip.h"
#include "engine/sound/voice.h"

namespace kelmo {
namespace {

// After a longer hitch, nobody is listening for what was missed.
constexpr double kLongestAdvance = 0.25;

// Makes up for what a mono sound loses by being shared between two speakers, so that it plays at its baked level.
constexpr float kCenterGain = 1.6f;

// Nothing the game plays together may reach -6 dBFS; the rest leaves room for what resampling a pitched voice adds.
constexpr float kLoudestMix = 0.47f;
constexpr float kRecoveryPerSecond = 2;

Mixer* currentMixer = nullptr;

}  // namespace

Mixer::Mixer(Output output) {
  currentMixer = this;
  if (output == Output::Speakers && Open(Output::Speakers)) return;
  if (output == Output::Speakers) Log::Warning("There is no sound device, so the game is silent.");
  if (!Open(Output::Memory)) throw std::runtime_error("The sound library cannot be started.");
}

// The buffers go first, while their context is still current, and the device closes only after its
// context is destroyed.
Mixer::~Mixer() {
  for (const auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.name);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
  currentMixer = nullptr;
}

Mixer& Mixer::Current() {
  assert(currentMixer && "sound needs a running engine");
  return *currentMixer;
}

bool Mixer::Open(Output output) {
  output_ = output;
  device_ = output == Output::Speakers ? alcOpenDevice(nullptr) : alcLoopbackOpenDeviceSOFT(nullptr);
  if (!device_) return false;

  constexpr ALCint kAttributes[] = {ALC_OUTPUT_LIMITER_SOFT,
                                    ALC_FALSE,
                                    ALC_HRTF_SOFT,
                                    ALC_FALSE,
                                    ALC_FORMAT_CHANNELS_SOFT,
                                    ALC_STEREO_SOFT,
                                    ALC_FORMAT_TYPE_SOFT,
                                    ALC_SHORT_SOFT,
                                    ALC_FREQUENCY,
                                    kFrequency,
                                    0};
  context_ = alcCreateContext(device_, kAttributes);
  if (!context_ || !alcMakeContextCurrent(context_)) {
    alcCloseDevice(device_);
    return false;
  }
  alListenerf(AL_GAIN, kCenterGain);
  // The voices that are heard from their places are turned down for their distance here, and only turned to their
  // side by the sound library.
  alDistanceModel(AL_NONE);
  return true;
}

void Mixer::Advance(double seconds) {
  const double before = time_;
  time_ += std::min(seconds, kLongestAdvance);
  // KeepHeadroom reads the gains that Hear sets, and the level must be in place before the memory
  // output is rendered with it.
  Hear(static_cast<float>(time_ - before));
  KeepHeadroom(kRecoveryPerSecond * static_cast<float>(time_ - before));
  if (output_ == Output::Memory) {
    // The difference of two rounded totals keeps errors from piling up: four frames of 1/144 s are
    // 306.25 samples each and give 1225 together, where rounding each alone would give 1224.
    const auto samples = std::llround(time_ * kFrequency) - std::llround(before * kFrequency);
    mixed_.resize(samples * 2);
    if (samples > 0) alcRenderSamplesSOFT(device_, mixed_.data(), static_cast<ALCsizei>(samples));
  }
  for (Voice* voice : voices_) voice->Refill();
}

void Mixer::SetPaused(bool paused) {
  if (output_ == Output::Speakers) paused ? alcDevicePauseSOFT(device_) : alcDeviceResumeSOFT(device_);
}

void Mixer::SetMasterVolume(float volume) {
  masterVolume_ = Clamp01(volume);
  for (const Voice* voice : voices_) voice->ApplyGain();
}

void Mixer::SetListener(const SceneObject* listener) {
  listener_ = listener;
  ear_.reset();
  if (listener) ear_ = AudioPlace{.position = listener->Position()};
}

Vector3 Mixer::EarRight() const { return listener_ ? listener_->Rotation() * Vector3(1, 0, 0) : Vector3(1, 0, 0); }

void Mixer::Hear(float seconds) {
  if (ear_) ear_->MoveTo(listener_->Position(), seconds);
  for (Voice* voice : voices_) voice->Hear(seconds);
}

void Mixer::KeepHeadroom(float recovery) {
  float load = 0;
  for (const Voice* voice : voices_) load += voice->PeakAhead();
  // A load of 0.94 drops the level at once to 0.47 / 0.94 = 0.5, and at 2 per second it takes a
  // quarter of a second to climb back. The inner max caps the level at 1 and keeps silence from
  // dividing by zero.
  const float level = std::min(level_ + recovery, kLoudestMix / std::max(load, kLoudestMix));
  if (std::exchange(level_, level) != level) alListenerf(AL_GAIN, kCenterGain * level);
}

const Mixer::Buffer& Mixer::BufferOf(const AudioClip& clip) {
  // std::map never moves its entries, so the span of `peaksAhead` that a voice keeps stays valid
  // while more clips are added.
  Buffer& buffer = buffers_[&clip];
  if (buffer.name != 0) return buffer;

  std::vector<int16_t> values(static_cast<size_t>(clip.Samples()) * clip.Channels());
  alGenBuffers(1, &buffer.name);
  Voice::Fill(buffer.name, clip, VorbisFile(clip.Path()).Read(values));

  buffer.peaksAhead.resize(clip.Samples() / Buffer::kBlock + 1);
  float peak = 0;
  // Going backwards, each entry is overwritten until the first sample of its block, and so ends as
  // the peak from there on. In stereo, value 2050 is sample 1025, in block 1.
  for (size_t i = values.size(); i-- > 0;) {
    peak = std::max(peak, std::abs(static_cast<float>(values[i])) / INT16_MAX);
    buffer.peaksAhead[i / clip.Channels() / Buffer::kBlock] = peak;
  }
  return buffer;
}

}  // namespace kelmo
