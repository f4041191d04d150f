#pragma once

#include "engine/graphics/camera.h"

namespace kelmo {

// Fixes the width of its object's camera, so that every shape of screen shows the same stretch of the world. The
// size that the camera was built with is taken as half the width.
class WidthProjectionCamera final : public Component {
 public:
  void Reset(float halfWidth);
  void ApplyProjectionMatrix();

  float GetOrthoSize() const { return orthoSize_; }  // Half the height.
  const Matrix4& GetProjectionMatrix() const { return projectionMatrix_; }
  Rect GetFrustum() const;

 private:
  void OnWake() override;

  Camera* camera_ = nullptr;
  float orthoSize_ = 0;
  Matrix4 projectionMatrix_;
};

}  // namespace kelmo
