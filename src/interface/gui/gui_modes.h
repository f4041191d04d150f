#pragma once

#include "interface/gui/mode_controller.h"

namespace kelmo::JellyGUI {

// Building. In every other mode the home button is a close button.
class NormalMode final : public ModeController {
 public:
  std::string_view Name() const override { return "NormalMode"; }
  bool ShouldTransitionImmediately() const override { return true; }
  void OnCharacterSelected(JCharacterController* character) override;
  void OnOpenAlbumButton() override;

 private:
  void OnActivate(Context& context) override;
  void OnDeactivate() override;
};

// Steering a character, which the camera follows.
class CharacterMode final : public ModeController {
 public:
  std::string_view Name() const override { return "CharacterMode"; }
  void OnCharacterSelected(JCharacterController* character) override;
  void OnRealmChanged(int newRealmId) override;
  void OnCameraPanStopped() override;
  void OnCloseButton() override;

  JCharacterController* GetSelectedCharacter() const { return selectedCharacter_; }

 private:
  void OnActivate(Context& context) override;
  void OnDeactivate() override;
  void Steer(JCharacterController* character);

  Handle<JCharacterController> selectedCharacter_;
};

// Looking through the viewfinder.
class PhotoCaptureMode final : public ModeController {
 public:
  std::string_view Name() const override { return "PhotoCaptureMode"; }
  bool IsBlocking() const override;
  void OnPostRender() override;
  void OnCloseButton() override;
  void OnOpenAlbumButton() override;

 private:
  void OnActivate(Context& context) override;
  void OnDeactivate() override;
};

// Painting or deleting. The tool itself sets the world's input mode.
class ToolFrameMode final : public ModeController {
 public:
  std::string_view Name() const override { return "ToolFrameMode"; }
  bool ShouldTransitionImmediately() const override { return true; }
  void OnCharacterSelected(JCharacterController* character) override;
  void OnCloseButton() override;

 private:
  void OnActivate(Context& context) override;
  void OnDeactivate() override;
};

// Putting what a photo shows back into the world, zoomed out.
class PhotoPlacementMode final : public ModeController {
 public:
  std::string_view Name() const override { return "PhotoPlacementMode"; }
  void OnCloseButton() override;
  void OnOpenAlbumButton() override;

 private:
  void OnActivate(Context& context) override;
  void OnDeactivate() override;

  float previousTargetZoomLevel_ = 1;
};

}  // namespace kelmo::JellyGUI
