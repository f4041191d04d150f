#pragma once

#include "platform/desktop/device_screen.h"

namespace kelmo {

// The grown-ups' buttons in the corners of the start screen. A tap is reported when the finger lifts, so that the
// finger does not reach the gate that it opens.
class HomeTiles final : public DeviceScreen {
 public:
  std::string_view Kind() const override { return "tiles"; }

  bool IsAnyShown() const;

  // Hides them all without forgetting which are on.
  void SetGuiEnabled(bool enabled) { guiEnabled_ = enabled; }

  void ShowSettings(bool shown) const { settings_->SetActive(shown); }
  void ShowParents(bool shown) const { parents_->SetActive(shown); }

  // It appears once its picture has come.
  void ShowPromo(bool shown, const std::string& imageAddress);

 private:
  void OnWake() override;
  Routine LoadPromo(std::string imageAddress);

  SceneObject* settings_ = nullptr;
  SceneObject* parents_ = nullptr;
  SceneObject* promo_ = nullptr;
  std::string promoAddress_;
  bool guiEnabled_ = true;
};

}  // namespace kelmo
