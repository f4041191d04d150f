#pragma once

#include <utility>

#include "engine/scene/time.h"

namespace kelmo {

// Spreads the things that share a band of depth over it, in the order they ask each frame.
class RenderLayer {
 public:
  // The game scene's depths. Smaller is nearer.
  static constexpr float BackgroundObject = 2;
  static constexpr float CharacterStart = 0.4f;
  static constexpr float GuiJellyStart = 0.3f;
  static constexpr float JellyStart = 0;
  static constexpr float TopgrowthOffset = -0.05f;
  static constexpr float JellyEyeStart = -0.3f;
  static constexpr float ForgroundObject = -0.4f;
  static constexpr float MovingJellyStart = -0.8f;

  int GetNumberInQueue() {
    if (std::exchange(lastFrame_, Time::FrameCount()) != Time::FrameCount()) nextNumberThisFrame_ = 0;
    return nextNumberThisFrame_++;
  }

  // In 0..1.
  float GetZOffset() { return Counter > 0 ? static_cast<float>(GetNumberInQueue()) / static_cast<float>(Counter) : 0; }

  int Counter = 0;  // How many use the layer; they raise and lower it themselves.

 private:
  int lastFrame_ = 0;
  int nextNumberThisFrame_ = 0;
};

struct RenderLayerManager {
  // Each game scene starts afresh.
  static void Init() { JellyLayer = DoorPopupLayer = MovingPlatformLayer = {}; }

  static inline RenderLayer JellyLayer;
  static inline RenderLayer DoorPopupLayer;
  static inline RenderLayer MovingPlatformLayer;
};

}  // namespace kelmo
