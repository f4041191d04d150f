/*
 * Aligns the owner vertically against the camera's view, then adds the safe-area move scaled by
 * moveScaleFactor. Camera and notch positioner set beforehand are kept; the game's own fill in for
 * null ones.
 */
#include "interface/layout/gui_positioner.h"

#include "engine/graphics/mesh_renderer.h"
#include "interface/gui/gui_manager.h"
#include "interface/layout/gui_notch_positioner.h"
#include "world/jellies.h"

namespace kelmo {

void GuiPositioner::Setup() {
  if (Jellies::Instance()) {
    if (!Camera) Camera = &Jellies::GuiManager().Camera();
    if (!notchPositioner) notchPositioner = &Jellies::GuiNotchPositioner();
  }
  if (!Camera || StaysInPlace) return;

  Vector3 position = Object().Position();
  // Alignment replaces y alone; x stays as built. It comes before the safe-area move, which looks
  // at the aligned position to tell which edge is nearer.
  position.y = ScreenAlign::YPositionWithAlignmentOffset(*Camera, VerticalAlignment, offset,
                                                         UseBounds ? TotalBounds(Object(), true) : Bounds{});
  if (notchPositioner) position += Vector3(SafeAreaMove(position) * moveScaleFactor, 0);
  Object().SetPosition(position);
}

float GuiPositioner::ShiftPastInventory(float shift) const {
  return shift + Jellies::GuiNotchPositioner().GetOffsetRight() * moveScaleFactor;
}

// Needs a notch positioner, which Setup checks. Left wins over right and down over up when both
// are forced. A position-based move is added to a forced one, so both together at a left margin of
// 0.3 give 0.6.
Vector2 GuiPositioner::SafeAreaMove(Vector2 position) const {
  const GuiNotchPositioner& notch = *notchPositioner;
  Vector2 move;
  if (forceMoveWithSafeAreaLeft)
    move.x = notch.GetOffsetLeft();
  else if (forceMoveWithSafeAreaRight)
    move.x = notch.GetOffsetRight();
  if (moveWithSafeAreaBasedOnPositionX) move.x += notch.GetXOffset(position);

  if (forceMoveWithSafeAreaDown)
    move.y = notch.GetOffsetTop();
  else if (forceMoveWithSafeAreaUp)
    move.y = notch.GetOffsetBottom();
  if (moveWithSafeAreaBasedOnPositionY) move.y += notch.GetYoffset(position);
  return move;
}

}  // namespace kelmo
