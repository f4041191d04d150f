#pragma once

namespace kelmo {

// Tells the engine of every scene, and of every resource that the game asks for by path.
void RegisterContent();

}  // namespace kelmo
