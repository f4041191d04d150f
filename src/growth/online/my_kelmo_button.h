#pragma once

#include "growth/online/webviewer.h"
#include "interface/gui/buttons/base_button.h"
#include "interface/gui/hide_lerp.h"

namespace kelmo {

// The way to the club's pages. While the club is switched off it has no looks, stays hidden and takes no touch.
class MyKelmoButton final : public BaseButton {
 public:
  static constexpr bool IsMyKelmoEnabled() { return false; }

  void SetHidden(bool hidden, bool animated);
  void PerformAction() override;

  WebviewOpenedLocation location = WebviewOpenedLocation::CameraMode;
  Vector3 InactivePositionOffset{0, 4, 0};

 private:
  void Init() override;
  void Setup() override;
  void LateSetup() override;
  void Tick() override;
  void UpdateHiddenBasedOnConnection();

  HideLerp hideLerp_;
  bool shouldShow_ = false;
};

}  // namespace kelmo
