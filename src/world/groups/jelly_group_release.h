#pragma once

#include <functional>

#include "engine/math/math.h"

namespace kelmo {

class JellyGroupController;

// Called when the finger lets go of a group, with the place in the game world that it asks for.
using JellyGroupRelease = std::function<void(JellyGroupController& group, Vector3 gamePosition)>;

}  // namespace kelmo
