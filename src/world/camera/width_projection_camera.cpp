/*
 * Builds a projection from a fixed half width and derives the height from the screen's shape: a
 * half width of 8 at an aspect of 2 gives a half height of 4. Reset only stores the matrix;
 * ApplyProjectionMatrix hands it to the camera.
 */
#include "world/camera/width_projection_camera.h"

namespace kelmo {

void WidthProjectionCamera::OnWake() {
  camera_ = &Object().GetOrAdd<Camera>();
  Reset(camera_->orthographicSize);
  ApplyProjectionMatrix();
}

void WidthProjectionCamera::Reset(float halfWidth) {
  orthoSize_ = halfWidth / camera_->Aspect();
  projectionMatrix_ = Ortho(-halfWidth, halfWidth, -orthoSize_, orthoSize_, camera_->nearClip, camera_->farClip);
}

void WidthProjectionCamera::ApplyProjectionMatrix() { camera_->SetProjection(projectionMatrix_); }

Rect WidthProjectionCamera::GetFrustum() const {
  return Rect::Around(Object().Position(), 2.f * Vector2(orthoSize_ * camera_->Aspect(), orthoSize_));
}

}  // namespace kelmo
