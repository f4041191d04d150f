#pragma once

namespace kelmo {

// A scene with one of everything that the engine does: a jointed figure, a clip with events, particles, text, sound
// and the overlays. The game never enters it.
void BuildEngineTestScene();

}  // namespace kelmo
