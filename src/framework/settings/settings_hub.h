#pragma once

#include "framework/lifecycle/master_behaviour.h"
#include "framework/values/grid_utils.h"

namespace kelmo {

// The world's dimensions and the game scene's few tuning values.
class SettingsHub final : public SubComponent {
 public:
  static constexpr float GridSize = kGridSize;
  static constexpr float HalfGridSize = kGridSize / 2;
  static constexpr Vector2i SectionSize = kSectionSize;

  // Rounded up to an even number of sections, so that the origin lies on a section's corner.
  Vector2 WorldSizeAsMultipleOfSectionSize() const {
    const Vector2 twoSections = 2.f * SectionSize.ToVector2();
    return twoSections * glm::ceil(WorldSize / twoSections);
  }

  Vector2 WorldSize = kWorldSize;
  float SaveIntervalSeconds = 5;
  int MaxMovableJellyCount = 30;
  float PushCameraLength = 0.075f;  // The band that pushes the camera, as a share of the screen's width.
};

}  // namespace kelmo
