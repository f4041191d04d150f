#pragma once

#include "characters/character/animation/character_animation_player.h"
#include "characters/character/animation/jcharacter_view.h"

namespace kelmo {

// Plays a model's sets from the keyboard, outside the game. Arrows walk, jump and fall, C or Control crouches, S or
// Alt is the special move, H greets and Space stands still.
class CharacterAnimationTest final : public MasterBehaviour {
 public:
  CharacterAnimationPlayer AnimationPlayer;
  JCharacterView View;

 private:
  void Init() override;
  void PostSetup() override { View.FaceRight(); }
  void Tick() override;
};

}  // namespace kelmo
