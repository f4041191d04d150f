#include "engine/sound/voice.h"

#include <AL/alext.h>

#include "engine/scene/scene_object.h"
#include "engine/sound/audio_clip.h"
#include "engine/sound/mixer.h"

namespace kelmo {
namespace {

constexpr float kLongestClipInMemory = 6;
constexpr float kMusicPeak = 0.65f;  // As it is baked and mixed; a stream is not looked through beforehand.

// A voice at one side is heard in that speaker alone, at up to this much of what one in the middle gives each.
constexpr float kOneSideGain = 1.7f;

}  // namespace

Voice::Voice() {
  alGenSources(1, &source_);
  alGenBuffers(kChunks, chunks_.data());
  alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcei(source_, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  Mixer::Current().voices_.push_back(this);
  ApplyGain();
}

Voice::~Voice() {
  std::erase(Mixer::Current().voices_, this);
  alDeleteSources(1, &source_);
  alDeleteBuffers(kChunks, chunks_.data());
}

void Voice::Fill(unsigned buffer, const AudioClip& clip, std::span<const int16_t> values) {
  alBufferData(buffer, clip.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, values.data(),
               static_cast<ALsizei>(values.size_bytes()), clip.Frequency());
}

int Voice::Query(int parameter) const {
  ALint value = 0;
  alGetSourcei(source_, parameter, &value);
  return value;
}

void Voice::Play(const AudioClip& clip, int fromSample) {
  Stop();
  clip_ = &clip;
  if (clip.Length() > kLongestClipInMemory) {
    stream_.emplace(clip.Path()).Seek(fromSample);
    queueStart_ = fromSample;
    QueueChunk();
  } else {
    const Mixer::Buffer& buffer = Mixer::Current().BufferOf(clip);
    peaksAhead_ = buffer.peaksAhead;
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer.name));
    alSourcei(source_, AL_SAMPLE_OFFSET, fromSample);
  }
  SetLoop(loop_);
  // From its place at the start, not from where it went since it last played.
  if (place_) {
    tracked_ = {.position = place_->Position()};
    Hear(0);
  }
  alSourcePlay(source_);
  Mixer::Current().KeepHeadroom(0);
}

void Voice::Stop() {
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, 0);
  stream_.reset();
  queueStart_ = 0;
}

bool Voice::IsPlaying() const { return stream_ || Query(AL_SOURCE_STATE) == AL_PLAYING; }

int Voice::Position() const { return IsPlaying() ? (queueStart_ + Query(AL_SAMPLE_OFFSET)) % clip_->Samples() : 0; }

void Voice::SetLoop(bool loop) {
  loop_ = loop;
  alSourcei(source_, AL_LOOPING, loop && !stream_);
}

void Voice::SetPitch(float pitch) {
  pitch_ = pitch;
  ApplyHearing();
}

void Voice::SetVolume(float volume) {
  volume_ = volume;
  ApplyGain();
}

void Voice::BypassMasterVolume() {
  bypassesMaster_ = true;
  ApplyGain();
}

void Voice::SetPlace(const SceneObject* place, const AudioSpace& space) {
  if (std::exchange(place_, place) != place && place) tracked_ = {.position = place->Position()};
  space_ = space;
  hearing_ = {};
  place_ ? Hear(0) : ApplyHearing();
}

void Voice::Hear(float seconds) {
  if (!place_) return;
  const Mixer& mixer = Mixer::Current();
  tracked_.MoveTo(place_->Position(), seconds);
  hearing_ = mixer.Ear() ? HearFrom(space_, tracked_, *mixer.Ear(), mixer.EarRight()) : Hearing{};
  ApplyHearing();
}

float Voice::PeakAhead() const {
  if (!IsPlaying()) return 0;
  const float side = hearing_.pan != 0 ? kOneSideGain : 1;
  return volume_ * hearing_.gain * side *
         (stream_ ? kMusicPeak : peaksAhead_[loop_ ? 0 : Position() / Mixer::Buffer::kBlock]);
}

void Voice::ApplyGain() const {
  alSourcef(source_, AL_GAIN, volume_ * hearing_.gain * (bypassesMaster_ ? 1 : Mixer::Current().MasterVolume()));
}

// The side is where the mixer hears the voice from: ahead of the ear, turned towards that side.
void Voice::ApplyHearing() {
  alSourcef(source_, AL_PITCH, pitch_ * hearing_.pitch);
  const float pan = std::clamp(hearing_.pan, -1.f, 1.f);
  const Vector3 from = place_ ? Vector3(pan, 0, -std::sqrt(1 - pan * pan)) : Vector3();
  alSource3f(source_, AL_POSITION, from.x, from.y, from.z);
  ApplyGain();
}

void Voice::Refill() {
  if (!stream_) return;
  // Asked first: if it ran dry a moment later, the chunks that it has played would be played again.
  const bool ranDry = Query(AL_SOURCE_STATE) != AL_PLAYING;
  for (int played = Query(AL_BUFFERS_PROCESSED); played > 0; --played) {
    ALuint chunk = 0;
    alSourceUnqueueBuffers(source_, 1, &chunk);
    queueStart_ = (queueStart_ + kChunkSamples) % clip_->Samples();
  }
  // Two chunks a frame stay ahead of the longest frame, and spread the decoding out.
  for (int added = 0; added < 2 && Query(AL_BUFFERS_QUEUED) < kChunks && QueueChunk();) ++added;
  if (ranDry) Query(AL_BUFFERS_QUEUED) > 0 ? alSourcePlay(source_) : Stop();
}

bool Voice::QueueChunk() {
  std::array<int16_t, size_t{2} * kChunkSamples> memory;
  const std::span<int16_t> values = std::span(memory).first(static_cast<size_t>(kChunkSamples) * clip_->Channels());
  size_t filled = stream_->Read(values).size();
  if (loop_ && filled < values.size()) {
    stream_->Seek(0);
    filled += stream_->Read(values.subspan(filled)).size();
  }
  if (filled == 0) return false;

  Fill(chunks_[nextChunk_], *clip_, values.first(filled));
  alSourceQueueBuffers(source_, 1, &chunks_[nextChunk_]);
  nextChunk_ = (nextChunk_ + 1) % kChunks;
  return true;
}

}  // namespace kelmo
