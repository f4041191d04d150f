#pragma once

namespace kelmo {

class GUIManager;
class SceneObject;

// The character bar and the three controls.
void BuildCharacterInterface(SceneObject& screen, GUIManager& gui);

}  // namespace kelmo
