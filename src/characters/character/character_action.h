#pragma once

namespace kelmo {

// In rising order of priority.
enum class CharacterActionType { None, MoveLeft, MoveRight, Jump, Swim, ClimbUp, ClimbDown, Drop };

// What a finger asks of a character in one frame.
struct CharacterAction {
  CharacterActionType Type = CharacterActionType::None;
  float Time = 0;  // When that finger came down.

  // Two actions can each outrank the other; the one that was asked for first then stays.
  constexpr bool IsHigherPriorityThan(const CharacterAction& other) const {
    return Type > other.Type || Time > other.Time;
  }
};

}  // namespace kelmo
