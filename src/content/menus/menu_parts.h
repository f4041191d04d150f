#pragma once

#include "engine/math/color.h"

namespace kelmo {

class Camera;
class MusicBeats;
class StartScreen;
class WorldGrid;

// The two views lie side by side in one meadow. The grid must be at the origin.
inline constexpr float kStartScreenX = -16;
inline constexpr float kMenuWidth = 14;

// Half the size of what the menus' camera shows.
Vector2 MenuHalfSize();

// The scene's main camera, with the screen fade on it.
Camera& BuildMenuCamera(const Color& background);

void BuildMeadow();
StartScreen& BuildStartScreen(const Camera& camera, MusicBeats& beats);
WorldGrid& BuildWorldGrid();

}  // namespace kelmo
