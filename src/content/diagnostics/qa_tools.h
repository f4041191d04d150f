#pragma once

namespace kelmo {

class GUIManager;

// The testers' hidden panels of the game scene, in front of its interface.
void BuildQATools(const GUIManager& gui);

}  // namespace kelmo
