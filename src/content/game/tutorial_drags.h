#pragma once

#include <vector>

#include "interface/gui/toolbar/jelly_item.h"

namespace kelmo {

// The drags of tables/tutorial.txt. Their toolbar items must have been built under `toolbar`.
std::vector<JellyDrag> LoadTutorialDrags(const SceneObject& toolbar);

}  // namespace kelmo
