/*
 * Plays sets of clips one after another: an optional intro, a main clip picked at random, and an
 * optional outro before the next set. QueNextSet notes the coming set and starts the outro, and
 * Tick makes the change once nothing is left to wait for. ForcePlay changes or restarts at once.
 * Whichever way a clip is chosen, it starts in PlayClip, which records the clip and start time
 * that the other methods rely on.
 */
#include "characters/character/animation/animation_player.h"

#include <algorithm>

#include "engine/animation/animation_clip.h"
#include "engine/animation/clip_player.h"
#include "engine/math/random.h"
#include "engine/scene/time.h"

namespace kelmo {
namespace {

// By value: the callback may clear the field that it came from.
void Raise(std::function<void()> callback) {  // NOLINT(performance-unnecessary-value-param)
  if (callback) callback();
}

}  // namespace

void AnimationSet::AddClips(ClipPlayer& animation) const {
  const auto add = [&](const AnimationClip* clip) {
    if (clip) animation.AddClip(*clip);
  };
  add(Intro);
  std::ranges::for_each(Mains, add);
  add(Outro);
}

// Mains may hold null entries, so a null clip is ruled out first or it could match one of them.
bool AnimationSet::IsMain(const AnimationClip* clip) const { return clip && std::ranges::count(Mains, clip) > 0; }

void AnimationPlayer::Setup() {
  animation_ = Object().GetInChildren<ClipPlayer>();
  if (animation_ && animationSets_) animationSets_->AddClips(*animation_);
}

void AnimationPlayer::Tick() {
  if (nextSet_) {
    // There is nothing to wait for when no clip has played yet, the set has no outro, or the
    // caller asked to skip it.
    const bool waitsForOutro = currentClip_ && currentSet_->Outro && !skipOutro_;
    if (!waitsForOutro || (IsPlayingOutro() && IsCurrentClipDone())) StartNextSet();
    return;
  }
  if (!IsCurrentClipDone()) return;
  const bool isMain = currentSet_->IsMain(currentClip_);
  // An intro leads to a main clip even in a set that does not loop. Only a main clip that does not
  // loop goes on to returnSet_.
  if (currentClip_ == currentSet_->Intro || (isMain && currentSet_->Loop)) {
    PlayCurrentSetMain(/*lerp=*/false);
  } else if (isMain && returnSet_) {
    QueNextSet(*returnSet_, /*skipOutro=*/false, /*skipIntro=*/false);
  }
}

void AnimationPlayer::QueNextSet(const AnimationSet& animationSet, bool skipOutro, bool skipIntro) {
  if (&animationSet == currentSet_) {
    if (IsPlayingOutro()) PlayCurrentSetMain(/*lerp=*/true);
    nextAnimationStartTime_ = 0;
    return;
  }
  skipOutro_ = skipOutro;
  skipNextIntro_ = skipIntro;
  if (currentSet_ && currentSet_->Outro && !skipOutro) PlayClip(*currentSet_->Outro, /*lerp=*/true);
  // Only the address is kept, so the set must outlive its use here.
  nextSet_ = &animationSet;
}

void AnimationPlayer::ForcePlay() {
  if (nextSet_ && nextSet_ != currentSet_) {
    StartNextSet();
    return;
  }
  if (currentClip_) HandOverToDuplicate();
  ForceRestart();
}

// A clip cannot fade into itself, so a second copy of it takes over the pose.
void AnimationPlayer::HandOverToDuplicate() {
  const std::string duplicate = currentClip_->name + "tmp";
  if (!animation_->FindClip(duplicate)) animation_->AddClip(*currentClip_, duplicate);
  const float time = GetAnimationTime();
  animation_->Play(duplicate);
  animation_->SetClipTime(duplicate, time);
  // With no current clip, PlayClip will not turn the restart away as the clip already playing.
  currentClip_ = nullptr;
}

void AnimationPlayer::ForceRestart() {
  nextSet_ = currentSet_;
  if (nextSet_) StartNextSet();
}

void AnimationPlayer::StartNextSet() {
  const AnimationSet* previous = std::exchange(currentSet_, nextSet_);
  // Both sets must allow the blend, though a first set has no predecessor to ask. Skipping both
  // outro and intro makes a hard cut.
  const bool lerp = (!previous || previous->LerpOut) && currentSet_->LerpIn && !(skipNextIntro_ && skipOutro_);
  if (currentSet_->Intro && !skipNextIntro_) {
    PlayClip(*currentSet_->Intro, lerp);
  } else {
    PlayCurrentSetMain(lerp);
  }
  nextSet_ = nullptr;
  skipNextIntro_ = false;
}

void AnimationPlayer::PlayCurrentSetMain(bool lerp) {
  const std::vector<const AnimationClip*>& mains = currentSet_->Mains;
  // This also returns for an empty list. With nothing but nulls, the loop below would never end.
  if (std::ranges::all_of(mains, std::logical_not())) return;
  const AnimationClip* clip = nullptr;
  while (!clip) clip = Random::Pick(mains);
  PlayClip(*clip, lerp);
  Raise(StartedPlayingMain);
}

void AnimationPlayer::PlayClip(const AnimationClip& clip, bool lerp) {
  // Asking for the clip already playing changes nothing, not even its recorded start time.
  if (&clip == currentClip_ || !animation_) return;
  currentClip_ = &clip;
  currentClipTime_ = Time::Now();
  animation_->CrossFade(clip.name, lerp ? lerpDuration_ : 0);
  animation_->SetSpeed(clip.name, animationSpeed_);
  // The start time serves one clip and then falls back to 0. It can be set only now, as
  // SetAnimationTime acts on currentClip_.
  SetAnimationTime(std::exchange(nextAnimationStartTime_, 0));
  Raise(StartedPlayingNewClip);
}

void AnimationPlayer::SetAnimationSpeed(float speed) {
  animationSpeed_ = speed;
  if (currentClip_) animation_->SetSpeed(currentClip_->name, speed);
}

float AnimationPlayer::GetAnimationTime() const { return currentClip_ ? animation_->ClipTime(currentClip_->name) : 0; }

void AnimationPlayer::SetAnimationTime(float animationTime) {
  // Times past the end wrap round: 2.5 s in a clip of 1 s becomes 0.5 s.
  if (currentClip_) animation_->SetClipTime(currentClip_->name, std::fmod(animationTime, currentClip_->length));
}

bool AnimationPlayer::IsCurrentClipDone() const {
  // A clip counts as done lerpDuration_ early, leaving room to fade into the next. With a length
  // of 1 s, a fade of 0.2 s and speed 2, that is after 0.4 s.
  return currentClip_ && Time::Now() - currentClipTime_ > (currentClip_->length - lerpDuration_) / animationSpeed_;
}

// Checking the clip first also keeps currentSet_ from being followed before any set has started.
bool AnimationPlayer::IsPlayingOutro() const { return currentClip_ && currentClip_ == currentSet_->Outro; }

}  // namespace kelmo
