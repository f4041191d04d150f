/*
 * Blends the object's local pose once, at start, by the screen's width over height; CALCULATE_ONLY
 * leaves the object as it is.
 */
#include "interface/layout/aspect_ratio_mover.h"

#include "engine/graphics/screen.h"
#include "engine/scene/scene_object.h"

namespace kelmo {

float AspectRatioMover::GetLerpAmountFromSize(Vector2 screenSize) const {
  // With the default limits, 16:9 gives (1.778 - 1.5) / 0.664 = 0.42, while 4:3 falls below the
  // range and is clamped to 0.
  return Clamp01(Remap(screenSize.x / screenSize.y, referenceMinAspect, referenceMaxAspect, 0, 1));
}

void AspectRatioMover::OnStart() {
  const float t = GetLerpAmountFromSize(Screen::Size());
  if (fix == Fix::POSITION || fix == Fix::BOTH)
    Object().SetLocalPosition(Lerp(referencePosition, maxOffsetPosition, t));
  if (fix == Fix::SCALE || fix == Fix::BOTH) Object().SetLocalScale(Lerp(referenceScale, maxOffsetScale, t));
}

}  // namespace kelmo
