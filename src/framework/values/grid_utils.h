#pragma once

#include "engine/math/rect.h"
#include "framework/values/vector2i.h"

namespace kelmo {

// The meshes and the save files are built for these sizes. The world is centred on the origin.
inline constexpr float kGridSize = 1;
inline constexpr Vector2i kSectionSize{32, 32};
inline constexpr Vector2 kWorldSize{2048, 256};

// World positions to cells. A cell is named by its lower-left corner.
namespace GridUtils {

inline Vector2 PositionToGridPosition(Vector2 position) { return glm::floor(position / kGridSize); }
inline Vector2 PositionToGridPositionCeiled(Vector2 position) { return glm::ceil(position / kGridSize); }
inline Vector2 PositionToCenterGridPosition(Vector2 position) { return PositionToGridPosition(position) + 0.5f; }
inline Rect CellBounds(Vector2 position) { return Rect::At(PositionToGridPosition(position), Vector2(kGridSize)); }

}  // namespace GridUtils
}  // namespace kelmo
