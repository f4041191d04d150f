#pragma once

namespace kelmo {

// The scene "Game": the root, the world's cameras and the interface.
void BuildGameScene();

}  // namespace kelmo
