#pragma once

#include "interface/gui/buttons/base_button.h"

namespace kelmo {

// Switches the camera between its two zoom levels, and turns over to show the one it offers next.
class ZoomToggleButton final : public BaseButton {
 public:
  Quaternion ZoomInRotation = Euler(0, 180, 0);
  Quaternion ZoomOutRotation;
  float HideOffsetY = 4;
  float ShiftOffsetX = -1.2f;
  float ShiftOffsetY = 1.2f;

  void SetZoomLevelFromCamera();

  // Out of the open inventory's way.
  void Shift(bool left);
  // Into the place of the hidden character bar. Of this and SetHidden, the later call decides the height.
  void ShiftY(bool up);
  void SetHidden(bool hidden, bool animated);

  void PerformAction() override;

 private:
  void LateSetup() override;
  void Tick() override;

  const Quaternion& TargetRotation() const { return zoomedOut_ ? ZoomInRotation : ZoomOutRotation; }

  Vector3 originalPosition_;
  Vector3 targetPosition_;
  bool zoomedOut_ = false;
};

}  // namespace kelmo
