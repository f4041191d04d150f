#pragma once

#include <memory>

#include "characters/character/character_action.h"
#include "engine/math/math.h"
#include "interface/touch/touch_receiver.h"

namespace kelmo {

class JCharacterController;
class PanTapGesture;

// A finger on the character itself: a tap selects it, and a drag leads it along as if on a string.
class CharacterDrag {
 public:
  explicit CharacterDrag(JCharacterController& character);

  bool IsPanning() const;
  bool WasTapped() const;
  // Asks for the actions that bring the character nearer to the finger.
  void UpdateDragControls();
  // A finger that is held high makes one jump, not one after the other.
  void DisarmJump() { jumpArmed_ = false; }

 private:
  // Both are given the way from the character's feet to the finger.
  CharacterActionType MoveToward(Vector2 pull) const;
  CharacterActionType ContextualActionToward(Vector2 pull);
  bool TriggersJump(Vector2 pull);

  JCharacterController& character_;
  TouchReceiver touchReceiver_;
  std::shared_ptr<PanTapGesture> panTap_;
  bool jumpArmed_ = false;
};

}  // namespace kelmo
