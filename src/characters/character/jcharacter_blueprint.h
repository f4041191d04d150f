#pragma once

#include <string>

#include "engine/math/math.h"
#include "world/jelly/blueprint.h"

namespace kelmo {

enum class CharacterAbility { Fly, Climb, Punch };

// How one character moves. The speeds are accelerations; drag makes a twelfth of each the steady speed.
struct JCharacterBlueprint : Blueprint {
  std::string Name;
  CharacterAbility Ability = CharacterAbility::Fly;
  int Sort = 0;  // Higher ones stand further back.

  float DefaultCrouchingSpeed = 0;
  float DefaultMovementSpeed = 0;
  float SkipLandMovementSpeed = 0;  // While a skip walk has its feet on the ground.
  float DefaultDanceSpeed = 0;
  float SkipLandDanceSpeed = 0;
  float DefaultClimbingRoofSpeed = 0;
  float DefaultClimbingWallSpeed = 0;
  float DefaultClimbingObjectSpeed = 0;

  // The velocity that a clip is drawn for, and the slowest that it is played.
  float WalkAnimationVelocity = 1;
  float MinWalkAnimationSpeed = 1;
  float CrawlAnimationVelocity = 1;
  float MinCrawlAnimationSpeed = 1;

  float JumpDelay = 0;  // The wind-up.
  float JumpFromClimbableTopMultiplier = 1.5f;
  Vector2 JumpForce;  // Forwards and up.
  Vector2 JumpForceInWater;
};

}  // namespace kelmo
