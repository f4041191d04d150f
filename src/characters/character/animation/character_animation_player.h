#pragma once

#include <array>
#include <string_view>

#include "characters/character/animation/animation_player.h"
#include "characters/character/character_state.h"
#include "engine/math/math.h"

namespace kelmo {

struct JCharacterBlueprint;

// Everything that one character can be seen doing.
class CharacterAnimationSet final : public IAnimationSet {
 public:
  // clang-format off
  enum Id {
    Idle, Walk, Jump, Fall, DanceIdle, DanceWalk, CrawlIdle, Crawl, Special, Greet,
    WallClimbIdle, WallClimb, RoofClimbIdle, RoofClimb, ClimbEdge,
    StickyWalk, StickyIdle, SwimStroke, SwimFall, ObjectClimb, ObjectClimbIdle, Count,
  };
  static constexpr std::array<std::string_view, Count> kNames{
    "Idle", "Walk", "Jump", "Fall", "DanceIdle", "DanceWalk", "CrawlIdle", "Crawl", "Special", "Greet",
    "WallClimbIdle", "WallClimb", "RoofClimbIdle", "RoofClimb", "ClimbEdge",
    "StickyWalk", "StickyIdle", "SwimStroke", "SwimFall", "ObjectClimb", "ObjectClimbIdle",
  };
  // clang-format on

  void AddClips(ClipPlayer& animation) const override;

  std::array<AnimationSet, Count> Sets;
};

// Turns what a character is doing into one of its sets, and its speed or the music's into the speed of the clip.
class CharacterAnimationPlayer final : public AnimationPlayer {
 public:
  enum class MovementModifier { Normal, Dance, Sticky, Swimming };

  struct Situation {
    CharacterState state = CharacterState::Normal;
    Vector2 velocity;
    MovementModifier movementModifier = MovementModifier::Normal;
    bool shouldGreet = false;
    bool forcePlay = false;  // Starts the set over if it is playing already.
    float danceTime = 0;     // Since the beat that the dance began on.
    bool switchStateWithoutAnimation = false;
  };

  void Setup() override;

  // A greeting is not cut short by standing still, and only standing still waits for the end of a landing.
  void Request(CharacterAnimationSet::Id id, bool skipTransitions = false);
  void UpdateAnimationBasedOnState(const Situation& situation);
  void UpdateAnimationSpeed(Vector2 velocity, const JCharacterBlueprint& blueprint, float baseAnimationSpeed);

  // The set that is playing, not the one that is queued.
  bool IsPlaying(CharacterAnimationSet::Id id) const { return CurrentSet() == &CharacterAnimation->Sets[id]; }
  bool IsSkipWalk() const { return CurrentSet() && CurrentSet()->IsSkipWalk; }

  const CharacterAnimationSet* CharacterAnimation = nullptr;

 private:
  bool EndsLandingFor(CharacterAnimationSet::Id id) const;
};

}  // namespace kelmo
