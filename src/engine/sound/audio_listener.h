#pragma once

#include "engine/scene/component.h"

namespace kelmo {

// The ear that placed sources are heard from: where its object is, with its object's right to the right. The one
// that woke last listens.
class AudioListener final : public Component {
 private:
  void OnWake() override;
  void OnDestroy() override;
};

}  // namespace kelmo
