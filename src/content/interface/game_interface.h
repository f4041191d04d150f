#pragma once

#include <string>

namespace kelmo {

class GUIManager;
class GuiToolbar;
class Jellies;
class SceneObject;

// The whole of the game screen with its camera. Gives the root its GUI manager and its notch positioner.
void BuildInterface(Jellies& root);

// Its larger parts.
void BuildToolbar(SceneObject& screen, GUIManager& gui);
void BuildTools(SceneObject& screen, GuiToolbar& toolbar, GUIManager& gui);
void BuildInventory(SceneObject& screen, GuiToolbar& toolbar);

// A new toolbar item's object, with the plate that gives it its size.
enum class ToolbarPlate { Middle, EndingLeft, EndingRight };
SceneObject& AddToolbarSlot(GuiToolbar& toolbar, std::string name, ToolbarPlate plate);

}  // namespace kelmo
