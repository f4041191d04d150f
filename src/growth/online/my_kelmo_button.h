#pragma once

#include "growth/online/webviewer.h"
#include "interface/gui/buttons/base_button.h"
#include "interface/gui/hide_lerp.h"

namespace kelmo {

class Material;
class MeshRenderer;

// The way to the club's pages. While the club is switched off it stays hidden and takes no touch.
class MyKelmoButton final : public BaseButton {
 public:
  static constexpr bool IsMyKelmoEnabled() { return false; }
  static constexpr bool ShouldExist() { return IsMyKelmoEnabled(); }

  void SetHidden(bool hidden, bool animated);
  void UpdateButtonState() const;
  void PerformAction() override;

  WebviewOpenedLocation location = WebviewOpenedLocation::CameraMode;
  Vector3 InactivePositionOffset{0, 4, 0};
  MeshRenderer* ButtonMesh = nullptr;
  std::shared_ptr<Material> ActiveButtonMaterial;    // Its look when the club has news,
  std::shared_ptr<Material> InactiveButtonMaterial;  // and when it has none.
  bool buttonIsActive = false;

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
