#pragma once

#include <string_view>

#include "engine/graphics/mesh_renderer.h"

namespace kelmo {

// A new child that shows one card of a model.
MeshRenderer& AddCard(SceneObject& parent, std::string_view model, std::string_view card,
                      const Vector3& localPosition = {});

// A card to put on a button, drawn to fit a circle 0.8 across.
struct ButtonIcon {
  std::string_view card;
  std::string_view model = "interface/icons";
};

// Makes an object look like every other button: a round plate, one unit across, with an icon on it. Returns the icon.
MeshRenderer& BuildRoundButton(SceneObject& object, const ButtonIcon& icon);

// Gives a round button a second icon, which shows when it is turned half about y.
MeshRenderer& AddBackIcon(SceneObject& object, const ButtonIcon& icon);

}  // namespace kelmo
