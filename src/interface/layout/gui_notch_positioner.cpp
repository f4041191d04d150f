/*
 * Converts the margins between screen and safe area from pixels to world units on first use and
 * answers from that stored measurement afterwards.
 */
#include "interface/layout/gui_notch_positioner.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/screen.h"

namespace kelmo {

// A position exactly in the middle counts as left; likewise, in GetYoffset, as bottom.
float GuiNotchPositioner::GetXOffset(Vector2 position) const {
  return position.x > Insets().screenMiddle.x ? GetOffsetRight() : GetOffsetLeft();
}

float GuiNotchPositioner::GetYoffset(Vector2 position) const {
  return position.y > Insets().screenMiddle.y ? GetOffsetTop() : GetOffsetBottom();
}

const GuiNotchPositioner::Measurement& GuiNotchPositioner::Insets() const {
  if (!insets_) {
    const auto world = [this](Vector2 pixel) { return Vector2(guiCamera_.ScreenToWorld(pixel)); };
    const Rect safe = Screen::SafeArea();
    // Both margins are stored as positive sizes and the getters add the sign: 0.3 on either side
    // gives +0.3 for left and -0.3 for right.
    insets_ = {.topRight = world(Screen::Size()) - world(safe.Max()),
               .bottomLeft = world(safe.Min()) - world({0, 0}),
               .screenMiddle = world({Screen::Width() / 2, Screen::Height() / 2})};
  }
  return *insets_;
}

}  // namespace kelmo
