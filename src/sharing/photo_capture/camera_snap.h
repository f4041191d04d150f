#pragma once

#include "engine/math/math.h"

// Keeps the game camera where an area centred on it covers whole cells.
namespace kelmo::CameraSnap {

// The nearest middle of a cell for an area of odd width, and otherwise the nearest crossing of the grid's lines.
Vector2 GetGridClampedCameraPosition(int areaWidth);

// One frame of gliding there, unless the player is moving the camera.
void Glide(int areaWidth);

}  // namespace kelmo::CameraSnap
