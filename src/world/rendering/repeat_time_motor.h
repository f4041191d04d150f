#pragma once

#include "framework/lifecycle/master_behaviour.h"

namespace kelmo {

// Gives all shaders clocks that wrap round, and so stay precise however long the game runs.
class RepeatTimeMotor final : public SubComponent {
 public:
  void Tick() override;
};

}  // namespace kelmo
