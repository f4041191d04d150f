#pragma once

#include "framework/lifecycle/root.h"

namespace kelmo {

// The root of the scene with the start screen and the grid of worlds.
class WorldSelect final : public RootBehaviour<WorldSelect> {
 public:
  // The player is coming back from a world, so the scene opens straight on the grid.
  static inline bool FromWorld = false;
};

}  // namespace kelmo
