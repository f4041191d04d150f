#pragma once

#include "engine/pictures/image.h"

namespace kelmo {

// The noise that keys every photo's code. If it ever changed, no photo taken before could be read.
Image MakeSaltImage();

}  // namespace kelmo
