#pragma once

#include <string_view>

namespace kelmo {

class CharacterAnimationPlayer;
class JCharacterView;
class SceneObject;

// "Characters/Pimbo", "Characters/Mirlo" and "Characters/Qwill": templates of a JCharacterController.
void AddCharacterTemplates();

// Only what is seen of a character ("Pimbo"): builds its model under `object`, wires the two parts that move it, and
// returns the object that has the ClipPlayer.
SceneObject& BuildCharacterFigure(SceneObject& object, std::string_view name, JCharacterView& view,
                                  CharacterAnimationPlayer& player);

}  // namespace kelmo
