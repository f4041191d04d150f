#pragma once

#include "characters/character/jcharacter_id.h"
#include "engine/math/math.h"
#include "framework/values/vector2i.h"

namespace kelmo {

// The way a character faces. It shows its back only on a ladder.
enum class HorizontalDirection { Left = -1, Back = 0, Right = 1 };

// What the world saves of a character.
struct JCharacter {
  struct MovingPlatformPersistentState {
    bool IsOnMovingPlatform = false;
    Vector2i MovingObjectPosition;  // The anchor cell of the platform's object.
  };

  int CharacterID = 0;
  Vector2 Position;
  float HorizontalDirection = 1;
  int CurrentRealm = 1;
  MovingPlatformPersistentState MovingPlatformState;
};

}  // namespace kelmo
