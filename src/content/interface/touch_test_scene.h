#pragma once

namespace kelmo {

// A button, a box to tap and drag, and a box to pinch.
void BuildTouchTestScene();

}  // namespace kelmo
