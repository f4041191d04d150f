#pragma once

namespace kelmo {

// The scene "Game": the root, the world's cameras and the interface.
void BuildGameScene();

// Decodes, a little in each frame of the loading figure, the pictures that the last world used; true once done.
bool PrepareGameScene();

}  // namespace kelmo
