/*
 * Places an object at start by adding a stored world offset to a point of the camera's view,
 * keeping its z.
 */
#include "interface/layout/viewport_anchor.h"

#include "engine/graphics/camera.h"

namespace kelmo {

void ViewportAnchor::UpdateAnchor() { Anchor = Vector2(Object().Position()) - AnchorPoint(); }

void ViewportAnchor::OnStart() {
  Vector2 point = AnchorPoint() + Anchor;
  // Rounds down to a whole pixel, by way of screen space and back.
  if (PixelCorrect) point = viewportCamera_.ScreenToWorld(glm::floor(viewportCamera_.WorldToScreen({point, 0})));
  Object().SetPosition({point, Object().Position().z});
}

// Halving turns 0, 1 and 2 into 0, 0.5 and 1 across the viewport.
Vector2 ViewportAnchor::AnchorPoint() const { return viewportCamera_.ViewportToWorld(Vector2(XAnchor, YAnchor) / 2.f); }

}  // namespace kelmo
