/*
 * Names the movement state that a character is in, and turns it into text through a table indexed
 * by the enumerator's value, so a state added or moved here needs the same change in that table.
 */
#pragma once

#include <string_view>

namespace kelmo {

enum class CharacterState {
  Normal,  // Standing or walking.
  Jumping,
  Falling,
  Flying,
  Crouching,
  Punching,
  ClimbingWall,
  ClimbingCeiling,
  SwingingUp,  // Over the top of a wall.
  Teleporting,
  ClimbingObject,
};

constexpr std::string_view ToString(CharacterState state) {
  constexpr std::string_view kNames[] = {"Normal",     "Jumping",     "Falling",       "Flying",
                                         "Crouching",  "Punching",    "ClimbingWall",  "ClimbingCeiling",
                                         "SwingingUp", "Teleporting", "ClimbingObject"};
  return kNames[static_cast<int>(state)];
}

}  // namespace kelmo
