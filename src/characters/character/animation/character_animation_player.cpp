/*
 * Chooses a set for what the character is doing and leaves intros, outros and fades to the
 * AnimationPlayer base. UpdateAnimationBasedOnState maps the situation to an id through SetFor,
 * and Request decides how the change is made. UpdateAnimationSpeed goes by the set that is
 * playing, so a queued set does not affect the speed yet. CharacterAnimation must be given before
 * Setup, and its sets must stay where they are, since they are compared by address.
 */
#include "characters/character/animation/character_animation_player.h"

#include <optional>

#include "characters/character/jcharacter_blueprint.h"
#include "engine/animation/animation_clip.h"
#include "world/audio/music_manager.h"

namespace kelmo {
namespace {

using enum CharacterAnimationSet::Id;
using Id = CharacterAnimationSet::Id;
using Modifier = CharacterAnimationPlayer::MovementModifier;

constexpr float kStillSpeed = 0.1f;
constexpr float kFade = 0.14f;
constexpr float kSwingOutFade = 1;  // A character that stops under a ceiling swings out slowly.

// Gives no id for Teleporting, which leaves the playing and the queued set as they are. A speed of
// exactly 0.1 still counts as standing.
std::optional<Id> SetFor(const CharacterAnimationPlayer::Situation& situation) {
  const bool sideways = std::abs(situation.velocity.x) > kStillSpeed;
  const bool upOrDown = std::abs(situation.velocity.y) > kStillSpeed;
  const Modifier modifier = situation.movementModifier;
  switch (situation.state) {
    case CharacterState::Normal:
      if (situation.shouldGreet) return Greet;
      if (modifier == Modifier::Dance) return sideways ? DanceWalk : DanceIdle;
      if (modifier == Modifier::Sticky) return sideways ? StickyWalk : StickyIdle;
      return sideways ? Walk : Idle;
    case CharacterState::Jumping:
      return modifier == Modifier::Swimming ? SwimStroke : Jump;
    case CharacterState::Falling:
      return modifier == Modifier::Swimming ? SwimFall : Fall;
    case CharacterState::Flying:
    case CharacterState::Punching:
      return Special;
    case CharacterState::Crouching:
      return sideways ? Crawl : CrawlIdle;
    case CharacterState::ClimbingWall:
      return upOrDown ? WallClimb : WallClimbIdle;
    case CharacterState::ClimbingCeiling:
      return sideways ? RoofClimb : RoofClimbIdle;
    case CharacterState::SwingingUp:
      return ClimbEdge;
    case CharacterState::ClimbingObject:
      return upOrDown ? ObjectClimb : ObjectClimbIdle;
    case CharacterState::Teleporting:
      break;
  }
  return std::nullopt;
}

// Stretches a dance to the nearest whole number of beats.
float DanceSpeed(const AnimationSet& dance) {
  // Only the first main clip is measured, so a dance needs at least one. A clip of 1.1 s with 0.5
  // s between beats is 2.2 beats long; played at 2.2 / 2 = 1.1 it lasts two beats. Below half a
  // beat the rounding gives 0, and the floor of 1 avoids dividing by it.
  const float beats = dance.Mains.front()->length / MusicManager::TimeBetweenBeats();
  return beats / std::max(1.f, std::nearbyint(beats));
}

}  // namespace

void CharacterAnimationSet::AddClips(ClipPlayer& animation) const {
  for (const AnimationSet& set : Sets) set.AddClips(animation);
}

void CharacterAnimationPlayer::Setup() {
  animationSets_ = CharacterAnimation;
  AnimationPlayer::Setup();
  returnSet_ = &CharacterAnimation->Sets[Idle];
  Request(Idle);
}

void CharacterAnimationPlayer::Request(Id id, bool skipTransitions) {
  // A greeting that is only queued counts too, or the next request to stand still would replace it
  // before it began.
  const bool greeting = IsPlaying(Greet) || NextSet() == &CharacterAnimation->Sets[Greet];
  if (greeting && (id == Idle || id == DanceIdle || id == StickyIdle)) return;
  lerpDuration_ = id == RoofClimbIdle && IsPlaying(RoofClimb) ? kSwingOutFade : kFade;
  // Ending a landing skips only the outro; the new set still gets its intro unless skipTransitions
  // is given.
  QueNextSet(CharacterAnimation->Sets[id], skipTransitions || EndsLandingFor(id), skipTransitions);
}

bool CharacterAnimationPlayer::EndsLandingFor(Id id) const {
  // Idle and Greet let the outro of a fall play to its end, and every other id cuts it off.
  return id != Idle && id != Greet && (IsPlaying(Fall) || IsPlaying(SwimFall));
}

void CharacterAnimationPlayer::UpdateAnimationBasedOnState(const Situation& situation) {
  if (const std::optional<Id> id = SetFor(situation)) {
    if (id == DanceIdle || id == DanceWalk) nextAnimationStartTime_ = situation.danceTime;
    Request(*id, situation.switchStateWithoutAnimation);
  }
  // Comes after the request, so that it starts the set just queued and not the old one over.
  if (situation.forcePlay) ForcePlay();
}

void CharacterAnimationPlayer::UpdateAnimationSpeed(Vector2 velocity, const JCharacterBlueprint& blueprint,
                                                    float baseAnimationSpeed) {
  const float pace = std::abs(velocity.x);
  if (IsPlaying(Walk)) {
    // With a WalkAnimationVelocity of 2, a pace of 3 plays the clip at 1.5. The minimum keeps the
    // legs moving when the character is slow.
    SetAnimationSpeed(std::max(blueprint.MinWalkAnimationSpeed, pace / blueprint.WalkAnimationVelocity));
  } else if (IsPlaying(Crawl)) {
    SetAnimationSpeed(std::max(blueprint.MinCrawlAnimationSpeed, pace / blueprint.CrawlAnimationVelocity));
  } else if (IsPlaying(DanceIdle) || IsPlaying(DanceWalk)) {
    SetAnimationSpeed(DanceSpeed(*CurrentSet()));
  } else {
    SetAnimationSpeed(baseAnimationSpeed);
  }
}

}  // namespace kelmo
