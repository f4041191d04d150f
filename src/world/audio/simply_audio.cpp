/*
 * Plays one-shots on a ring of voices and loops on voices taken from a stack, all of them child
 * objects made once by Setup. An effect's voice is configured under a new play id, by which
 * callers can later stop or query it. A loop holds its voice for as long as PlayLoop keeps being
 * called with it; when the calls cease, the voice fades out and returns itself to the stack.
 */
#include "world/audio/simply_audio.h"

#include "engine/scene/time.h"
#include "engine/sound/audio_source.h"

namespace kelmo {
namespace {

constexpr int kPlayIds = 100'000;

}  // namespace

void SASource::OnWake() { source_ = &Object().Add<AudioSource>(); }

bool SASource::IsDone() const { return !source_->IsPlaying(); }

void SASource::Play() {
  StopAllRoutines();
  // A loop starts silent, and OnUpdate raises it from there; otherwise it could be heard at full
  // volume before its fade in.
  if (currentLoop_) source_->SetVolume(0);
  source_->Play();
}

Routine SASource::PlayAfter(float delay) {
  co_await Seconds(delay);
  Play();
}

void SASource::OnUpdate() {
  if (!currentLoop_) return;
  const float fallen = (Time::Now() - lastLoopTime_) / currentLoop_->LoopFallOff;
  const float risen = Clamp01((Time::Now() - firstLoopTime_) / currentLoop_->LoopFallIn);
  // With a fall-off of 0.2 s, a loop last asked for 0.05 s ago has fallen 0.25 and sounds at three
  // quarters of its risen volume.
  source_->SetVolume((1 - fallen) * risen * loopBaseVolume_);
  if (fallen <= 1) return;
  source_->Stop();
  // Once this is null, a caller still holding the voice no longer matches in PlayLoop and is given
  // one from the pool.
  currentLoop_ = nullptr;
  simplyAudio_.loopSrcPool_.push_back(this);
}

void SimplyAudio::Setup() {
  // TakeSource calls this before every effect, so a second run must not add more voices.
  if (!effectSrcPool_.empty()) return;
  const auto add = [this](const char* name) { return &Object().AddChild(name).Add<SASource>(*this); };
  for (int i = 0; i < EffectSrcCount; ++i) effectSrcPool_.push_back(add("Effect Source"));
  for (int i = 0; i < LoopSrcCount; ++i) loopSrcPool_.push_back(add("Loop Source"));
}

SASource& SimplyAudio::GetSrc() {
  const auto next = [this]() -> SASource& {
    effectSrcPoolI_ = (effectSrcPoolI_ + 1) % EffectSrcCount;
    return *effectSrcPool_[effectSrcPoolI_];
  };
  // Goes round the ring once, passing over protected voices that still sound. If all ten are
  // protected, the next is taken regardless, so an effect is never refused.
  for (int tries = 0; tries < EffectSrcCount; ++tries) {
    if (SASource& source = next(); !source.dontOverride_ || source.IsDone()) return source;
  }
  return next();
}

void SimplyAudio::ConfigSource(SASource& source, const SABase& sound, bool loop, float volume, float pitch) {
  // Ids run from 1 to 99999 and then on from 0, so they never equal the -1 of a voice not yet
  // used.
  source.playId_ = playIDCount_ = (playIDCount_ + 1) % kPlayIds;
  source.priority_ = sound.Priority;
  AudioSource& engine = source.Source();
  engine.SetClip(sound.GetRandomClip());
  engine.SetLoop(loop);
  engine.SetPitch(pitch == kOwnPitch ? sound.NextPitch() : pitch);
  engine.SetVolume(sound.NextVolume() * volume);
  // Heard flat unless it is played at a place.
  engine.SetPlaced(false);
  engine.SetSpace({.dopplerLevel = sound.DopplerLevel,
                   .rolloffMode = sound.VolumeRooloffMode,
                   .minDistance = sound.Distance.x,
                   .maxDistance = sound.Distance.y,
                   .spread = sound.Spread});
}

SASource& SimplyAudio::TakeSource(const SAEffect& effect, float volume, float pitch) {
  // The root's own Setup comes before ours, and may already make a sound.
  Setup();
  SASource& source = GetSrc();
  // A delayed start still pending on this voice would otherwise set off the new clip.
  source.StopAllRoutines();
  ConfigSource(source, effect, false, volume, pitch);
  EffectStarted(effect);
  return source;
}

SASource* SimplyAudio::PlayEffect(const SAEffect* effect, float volume, float pitch) {
  if (!effect) return nullptr;
  SASource& source = TakeSource(*effect, volume, pitch);
  source.dontOverride_ = effect->DontOverride;
  if (effect->Delay > 0) {
    source.StartRoutine(source.PlayAfter(effect->Delay));
  } else {
    source.Play();
  }
  return &source;
}

void SimplyAudio::PlayEffect(const SAEffect* effect, const Vector3& position) {
  if (effect) Master().StartRoutine(PlayAt(effect, position));
}

Routine SimplyAudio::PlayAt(const SAEffect* effect, Vector3 position) {
  if (effect->Delay > 0) co_await Seconds(effect->Delay);
  SASource& source = TakeSource(*effect, 1, kOwnPitch);
  source.Object().SetPosition(position);
  source.Source().SetPlaced(true);
  source.Play();
}

SASource* SimplyAudio::PlayLoop(const SALoop* loop, SASource* currentSource) {
  if (!loop) return nullptr;
  if (!currentSource || currentSource->currentLoop_ != loop) {
    if (loopSrcPool_.empty()) return nullptr;
    currentSource = loopSrcPool_.back();
    loopSrcPool_.pop_back();
    ConfigSource(*currentSource, *loop, true, 1, kOwnPitch);
    currentSource->currentLoop_ = loop;
    // Must be read before Play, which sets a loop's volume to 0.
    currentSource->loopBaseVolume_ = currentSource->Source().Volume();
    currentSource->firstLoopTime_ = Time::Now();
    currentSource->Play();
  }
  currentSource->lastLoopTime_ = Time::Now();
  return currentSource;
}

void SimplyAudio::StopEffectByPlayId(int playId) {
  for (SASource* source : effectSrcPool_) {
    if (source->playId_ != playId) continue;
    source->StopAllRoutines();
    // Muted and not stopped, so a clip already sounding still counts as playing until it ends.
    source->Source().SetVolume(0);
  }
}

// Null when the id's voice has since been given to another sound, and also when its clip has
// ended.
const SASource* SimplyAudio::FindPlaying(int playId) const {
  const auto found = std::ranges::find(effectSrcPool_, playId, &SASource::PlayID);
  return found != effectSrcPool_.end() && !(*found)->IsDone() ? *found : nullptr;
}

bool SimplyAudio::IsEffectPlaying(int playId) const { return FindPlaying(playId) != nullptr; }

float SimplyAudio::TimeForEffect(int playId) const {
  const SASource* source = FindPlaying(playId);
  return source ? source->Source().Time() : -1;
}

}  // namespace kelmo
