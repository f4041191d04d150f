/*
 * Eases its owner towards the place that its hidden flag names, one step each tick.
 */
#include "interface/gui/hide_lerp.h"

#include "engine/scene/time.h"

namespace kelmo {

void HideLerp::RestHere(const Vector3& hiddenOffset) {
  OriginalLocalPosition = Object().LocalPosition();
  HiddenLocalPosition = OriginalLocalPosition + hiddenOffset;
  SetHidden(hidden_, false);
}

void HideLerp::SetHidden(bool hidden, bool animated) {
  hidden_ = hidden;
  if (!animated) Object().SetLocalPosition(LocalPositionWhenHidden(hidden));
}

void HideLerp::Tick() {
  // At 60 frames a second a step covers 5/60, about 8%, of the remaining way.
  Object().SetLocalPosition(Lerp(Object().LocalPosition(), LocalPositionWhenHidden(hidden_), 5 * Time::Delta()));
}

}  // namespace kelmo
