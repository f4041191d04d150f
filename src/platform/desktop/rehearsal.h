#pragma once

#include <functional>

#include "engine/scene/routine.h"

namespace kelmo {

// Tries some work in a short-lived copy of the process, where it may crash, or be stopped for taking seconds or too
// much memory, at no cost to the game. Nothing that it does is kept, and it must not draw on the GPU or play sound.
Routine Rehearse(std::function<void()> work, bool& wentWell);

}  // namespace kelmo
