/*
 * Draws the four edges of a rectangle as debug lines at z = 0, the horizontal pair first and then
 * the vertical.
 */
#include "framework/diagnostics/debug_draw.h"

#include "engine/graphics/graphics.h"

namespace kelmo {

void DebugDraw::Rect(const kelmo::Rect& rect, const Color& color) {
  for (const float y : {rect.YMax(), rect.YMin()}) Graphics::DebugLine({rect.XMax(), y, 0}, {rect.XMin(), y, 0}, color);
  for (const float x : {rect.XMax(), rect.XMin()}) Graphics::DebugLine({x, rect.YMax(), 0}, {x, rect.YMin(), 0}, color);
}

}  // namespace kelmo
