#pragma once

#include <array>
#include <optional>

#include "characters/objects/jobject_type.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "framework/lifecycle/master_behaviour.h"
#include "framework/values/jelly_type.h"
#include "interface/gui/gui_modes.h"

namespace kelmo {

class Camera;
class CharacterBar;
class CharacterControl;
class DeleteItem;
class DrawItem;
class GameAlbumButton;
class GameHomeButton;
class GamePhotoButton;
class GUICamera;
class GuiToolbar;
class Image;
class MyKelmoButton;
class PhotoCaptureController;
class PhotoFrameController;
class PhotoPlacementController;
class ToolFrameController;
class ZoomToggleButton;

// The hub of the game screen: it knows every part of the interface, and runs the mode that arranges them.
class GUIManager final : public SubComponent {
 public:
  // Wired by the scene's builder, all of them.
  GUICamera* GuiCamera = nullptr;
  std::vector<CharacterControl*> CharacterControls;
  GuiToolbar* Toolbar = nullptr;
  kelmo::CharacterBar* CharacterBar = nullptr;
  kelmo::ZoomToggleButton* ZoomToggleButton = nullptr;
  kelmo::DrawItem* DrawItem = nullptr;
  kelmo::DeleteItem* DeleteItem = nullptr;
  ToolFrameController* ToolFrame = nullptr;
  PhotoFrameController* PhotoFrame = nullptr;
  GameHomeButton* HomeButton = nullptr;
  GamePhotoButton* PhotoButton = nullptr;
  kelmo::PhotoCaptureController* PhotoCaptureController = nullptr;
  GameAlbumButton* AlbumButton = nullptr;
  kelmo::MyKelmoButton* MyKelmoButton = nullptr;
  kelmo::PhotoPlacementController* PhotoPlacementController = nullptr;
  Color PhotoCaptureModeFrameColor = kWhite;
  Color PhotoPlacementModeFrameColor = kWhite;
  std::shared_ptr<const Image> SaltImage;
  Curve PopupCurve;   // A scale over 0..1.
  Curve BounceCurve;  // A height over seconds.

  void Setup() override;
  void Tick() override;

  kelmo::Camera& Camera() const;

  // Whether a point of the interface camera's world lies on the toolbar or the inventory.
  bool IsPositionInGui(Vector2 guiCameraPosition) const;

  // Modes.

  JellyGUI::ModeController* CurrentMode() const;  // Null before set-up.

  // Refused, and forgotten, while a mode is in transition or a photo is being taken.
  template <class Mode>
  bool RequestGUIModeSwitch() {
    return guiModeProcessor_->RequestStateSwitch<Mode>(guiStateContext_);
  }
  void OpenPhotoPlacementWithPhoto(std::shared_ptr<Texture> photo);

  JCharacterController* GetSelectedCharacter() const;  // Null outside the character mode.
  bool IsCharacterSelected(const JCharacterController* character) const;

  // Events for the current mode.

  void OnRealmChanged(int newRealmId);
  void OnCameraPanStopped();
  void OnCharacterSelected(JCharacterController* character);
  void OnCloseButton();
  void OnOpenAlbum();
  void OnGameCameraPostRender();

  // The parts.

  // Shows something that has just been unlocked.
  void AddInventoryItem(JellyType type);
  void AddInventoryItem(JObjectType type);

  // Moves the buttons of the right edge out of the open inventory's way.
  void ShiftCharacterBar(bool left);
  void SetCharacterBarActive(bool active);
  void ToggleCharacterBar();

  void HideHomeButton(bool hide, bool animated);
  void HidePhotoButton(bool hide, bool animated);
  void HideCharacterBar(bool hide, bool animated);
  void HideZoomButton(bool hide, bool animated);
  void HideToolbar(bool hide, bool animated);
  void HideRightSideToolbar(bool hide, bool animated);
  void HideLeftSideToolbar(bool hide, bool animated);

 private:
  using Processor = StateMachine::Processor<JellyGUI::Context>;

  // The current mode, unless it is in transition.
  JellyGUI::IEventHandler* Listener() const;

  JellyGUI::NormalMode normalMode_;
  JellyGUI::CharacterMode characterMode_;
  JellyGUI::PhotoCaptureMode photoCaptureMode_;
  JellyGUI::ToolFrameMode toolFrameMode_;
  JellyGUI::PhotoPlacementMode photoPlacementMode_;
  std::array<Processor::State*, 5> modes_{&normalMode_, &characterMode_, &photoCaptureMode_, &toolFrameMode_,
                                          &photoPlacementMode_};
  JellyGUI::Context guiStateContext_;
  std::optional<Processor> guiModeProcessor_;
};

}  // namespace kelmo
