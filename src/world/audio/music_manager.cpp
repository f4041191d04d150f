/*
 * Plays the realm's music through two looping sources, one current and one that is faded out. Each
 * tick either advances a running fade or selects a track, so a change of track waits until the
 * fade is over. Height tracks crossfade at the same position in the piece, whereas the dance track
 * replaces the current clip at once and starts from its beginning.
 */
#include "world/audio/music_manager.h"

#include "engine/io/preferences.h"
#include "engine/scene/time.h"
#include "engine/sound/audio_source.h"
#include "world/camera/game_camera.h"

namespace kelmo {
namespace {

constexpr float kFadeDone = 0.99f;

bool IsMusicEnabled() { return Preferences::GetInt("music_enabled", 1) != 0; }

}  // namespace

void MusicManager::Setup() {
  for (AudioSource** source : {&source_, &fadeFrom_}) {
    *source = &Object().Add<AudioSource>();
    (*source)->SetVolume(Volume);
    (*source)->SetLoop(true);
  }
  musicEnabled_ = IsMusicEnabled();
}

void MusicManager::Tick() {
  if (!musicEnabled_) return;
  if (fade_) return AdvanceFade(*fade_);
  SelectTrack();
  if (IsPlayingDanceMusic()) UpdateDanceBeat();
}

// A height equal to a bound takes the track below it. The bounds must descend from space to
// normal, because the first one exceeded wins.
const AudioClip* MusicManager::TrackForHeight(float y) const {
  if (y > SpaceMusicLowerBound) return SpaceMusic;
  if (y > SkyMusicLowerBound) return SkyMusic;
  return y > NormalMusicLowerBound ? NormalMusic : UndergroundMusic;
}

void MusicManager::SelectTrack() {
  if (std::exchange(shouldPlayDanceMusic_, false) && DanceMusic) {
    if (!IsPlayingDanceMusic()) {
      lastBeatTime_ = Audio::DspTime();
      numberOfBeats_ = 0;
    }
    PlayClip(*DanceMusic, false);
  } else if (const AudioClip* track = TrackForHeight(GameCamera::Instance()->GetCurrentPosition().y)) {
    PlayClip(*track, true);
  }
}

void MusicManager::PlayClip(const AudioClip& clip, bool fromCurrentPosition) {
  if (source_->Clip() != &clip) {
    const bool carriesOn = fromCurrentPosition && source_->Clip();
    // Read before StartCrossfade, which makes source_ point to the other source. The very first
    // clip has nothing to carry on from and starts at 0.
    const int position = carriesOn ? source_->TimeSamples() : 0;
    if (carriesOn) StartCrossfade();
    source_->SetClip(&clip);
    source_->SetTimeSamples(position % clip.Samples());
  }
  if (!source_->IsPlaying()) source_->Play();
}

void MusicManager::StartCrossfade() {
  std::swap(source_, fadeFrom_);
  source_->SetVolume(0);
  fade_ = Fade{true, Time::Now(), CrossfadeTime, 0, Volume};
}

void MusicManager::StartFadeOut(float duration) {
  // AdvanceFade divides by the duration, so one of zero or less starts no fade.
  if (duration > 0) fade_ = Fade{false, Time::Now(), duration, source_->Volume(), fadeFrom_->Volume()};
}

void MusicManager::AdvanceFade(Fade fade) {
  const float progress = (Time::Now() - fade.startTime) / fade.duration;
  if (progress <= kFadeDone) {
    fadeFrom_->SetVolume(Lerp(fade.fadeFromStartVolume, 0, progress));
    source_->SetVolume(Lerp(fade.sourceStartVolume, fade.isCrossfade ? Volume : 0, progress));
    return;
  }
  // The parameter is a copy, so its values outlive this reset.
  fade_.reset();
  fadeFrom_->Stop();
  fade.isCrossfade ? source_->SetVolume(Volume) : source_->Stop();
}

bool MusicManager::IsPlayingDanceMusic() const { return DanceMusic && CurrentClip() == DanceMusic; }

void MusicManager::UpdateDanceBeat() {
  const float beats = source_->Time() / TimeBetweenBeats();
  const int beat = FloorToInt(beats);
  if (std::exchange(numberOfBeats_, beat) == beat) return;
  // A beat lasts about 0.513 s. At 1.2 s into the track, beats is 2.34, so beat 2 began about
  // 0.174 s ago.
  lastBeatTime_ = Audio::DspTime() - Repeat(beats, 1) * TimeBetweenBeats();
}

float MusicManager::TimeSinceLastBeat() const {
  return musicEnabled_ && IsPlayingDanceMusic() ? static_cast<float>(Audio::DspTime() - lastBeatTime_) : 0;
}

void MusicManager::OnPause(bool pauseStatus) {
  if (pauseStatus) return;
  // The setting is read again on resuming; once it is on, Tick selects a track again.
  musicEnabled_ = IsMusicEnabled();
  if (musicEnabled_) return;
  source_->Stop();
  fadeFrom_->Stop();
  fade_.reset();
}

float MusicManager::CurrentSourceVolume() const { return source_ ? source_->Volume() : 0; }

void MusicManager::SetCurrentSourceVolume(float volume) {
  if (source_ && !(fade_ && fade_->isCrossfade)) source_->SetVolume(volume);
}

const AudioClip* MusicManager::CurrentClip() const {
  return source_ && source_->IsPlaying() ? source_->Clip() : nullptr;
}

}  // namespace kelmo
