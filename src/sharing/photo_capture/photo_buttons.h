#pragma once

#include "interface/gui/buttons/base_button.h"
#include "interface/gui/hide_lerp.h"

namespace kelmo {

class PhotoCaptureController;
class PhotoPlacementController;

// A button of the game screen that hides by sliding off to the right.
class SlidingButton : public BaseButton {
 public:
  virtual void SetHidden(bool hidden, bool animated) { hideLerp_.SetHidden(hidden, animated); }

 protected:
  void Init() override;
  void Setup() override;
  void LateSetup() override;

  HideLerp& Slider() { return hideLerp_; }

 private:
  HideLerp hideLerp_;
};

// Opens the viewfinder, and is then the shutter.
class GamePhotoButton final : public SlidingButton {
 public:
  enum class Mode { SwitchToCameraMode, TakePhoto };

  PhotoCaptureController* PhotoModeController = nullptr;
  float ShiftOffsetX = 0;

  void SetSwitchToCameraMode() { activeMode_ = Mode::SwitchToCameraMode; }
  void SetTakePhotoMode() { activeMode_ = Mode::TakePhoto; }
  // Out of the open inventory's way.
  void Shift(bool left);

  void PerformAction() override;

 private:
  void LateSetup() override;

  Mode activeMode_ = Mode::SwitchToCameraMode;
  float restX_ = 0;
};

// Opens the album or, in its other mode, confirms a placement.
class GameAlbumButton final : public SlidingButton {
 public:
  enum class Mode { Album, Place };

  explicit GameAlbumButton(Mode mode) : activeMode_(mode) {}

  kelmo::PhotoPlacementController* PhotoPlacementController = nullptr;

  void SetAlbumMode() { activeMode_ = Mode::Album; }
  void SetPlaceMode() { activeMode_ = Mode::Place; }
  void SetHidden(bool hidden, bool animated) override;

  // As if a photo had just flown into it.
  void Shake() { shakeTimer_ = 1; }

  void PerformAction() override;

 private:
  void LateTick() override;

  Mode activeMode_;
  float shakeTimer_ = 0;
};

}  // namespace kelmo
