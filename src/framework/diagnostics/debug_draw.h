#pragma once

#include "engine/math/color.h"
#include "engine/math/rect.h"

namespace kelmo::DebugDraw {

// Outlines a rectangle of the world for one frame.
void Rect(const kelmo::Rect& rect, const Color& color);

}  // namespace kelmo::DebugDraw
