#pragma once

#include "framework/lifecycle/master_behaviour.h"
#include "world/camera/width_projection_camera.h"

namespace kelmo {

// The camera that draws the interface over the world.
class GUICamera final : public SingleMasterBehaviour<GUICamera> {
 public:
  kelmo::Camera* Camera = nullptr;
  kelmo::WidthProjectionCamera* WidthProjectionCamera = nullptr;

  Rect GetFrustum() const { return WidthProjectionCamera->GetFrustum(); }
};

}  // namespace kelmo
