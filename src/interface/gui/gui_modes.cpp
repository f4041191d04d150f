/*
 * Arranges the game screen for its current mode: on being entered or left, a mode shows, hides or
 * resets the buttons, frames, camera and toolbar it is concerned with. Events arrive through the
 * ModeController overrides, and a mode that wants another one asks the GUI manager for it through
 * SwitchTo instead of starting it itself. SuspendBuilding and ResumeBuilding are a pair: the three
 * modes that call the first on entry call the second on exit. A selected character or a photo
 * reaches the next mode in the shared Context.
 */
#include "interface/gui/gui_modes.h"

#include "characters/character/controls/character_control.h"
#include "characters/character/jcharacter.h"
#include "characters/character/jcharacter_controller.h"
#include "growth/online/my_kelmo_button.h"
#include "interface/gui/buttons/game_home_button.h"
#include "interface/gui/buttons/zoom_toggle_button.h"
#include "interface/gui/gui_manager.h"
#include "interface/gui/tool_frame_controller.h"
#include "interface/gui/toolbar/gui_toolbar.h"
#include "interface/tutorial/tutorial_manager.h"
#include "interface/world_input/world_input_manager.h"
#include "sharing/photo_capture/photo_buttons.h"
#include "sharing/photo_capture/photo_capture_controller.h"
#include "sharing/photo_capture/photo_frame_controller.h"
#include "sharing/photo_placement/photo_placement_controller.h"
#include "world/camera/game_camera.h"
#include "world/jellies.h"

namespace kelmo::JellyGUI {
namespace {

constexpr Vector2 kFollowOffset{0, 1};  // From a character's feet to its middle.

GUIManager& Gui() { return Jellies::GuiManager(); }

template <class Mode>
void SwitchTo() {
  Gui().RequestGUIModeSwitch<Mode>();
}

// PhotoPlacementMode does not close this way, because it tells its controller first and leaves the
// toolbar's selection alone.
void CloseMode() {
  SwitchTo<NormalMode>();
  Gui().Toolbar->SelectDefaultItem();
}

// The toolbar waits for the inventory to shut, and stays if the mode has ended by then.
void SuspendBuilding(WorldInputMode inputMode) {
  Gui().Toolbar->SetActive(false);
  // GuiItem's own CloseWithCompletion calls back at once, so the toolbar must be inactive before
  // this line, or the callback would leave it on the screen.
  Gui().Toolbar->DeselectWithCompletion([] {
    if (!Gui().Toolbar->Active()) Gui().HideToolbar(true, true);
  });
  Jellies::InputManager().SetMode(inputMode);
}

void ResumeBuilding() {
  // A callback from SuspendBuilding that comes after this line leaves the toolbar alone. If it
  // came earlier it has hidden the toolbar, which the next line undoes.
  Gui().Toolbar->SetActive(true);
  Gui().HideToolbar(false, true);
  Jellies::InputManager().SetMode(WorldInputMode::Normal);
}

// The button takes its level from the camera, so the camera has to be set first.
void ZoomTo(float zoomLevel) {
  GameCamera::Instance()->SetTargetZoomLevel(zoomLevel);
  Gui().ZoomToggleButton->SetZoomLevelFromCamera();
}

}  // namespace

// PhotoCaptureMode leaves both of these buttons showing when it ends, and PhotoPlacementMode shows
// the second, so it falls to this mode to put them away.
void NormalMode::OnActivate(Context& /*context*/) {
  Gui().AlbumButton->SetHidden(true, true);
  Gui().MyKelmoButton->SetHidden(true, true);
  Gui().HomeButton->SetHomeMode();
}

void NormalMode::OnDeactivate() { Gui().HomeButton->SetCloseMode(); }

void NormalMode::OnCharacterSelected(JCharacterController* character) {
  // The character is not passed along: CharacterMode steers the context's LastSelectedCharacter,
  // which has to be set before that mode is entered.
  if (character) SwitchTo<CharacterMode>();
}

void NormalMode::OnOpenAlbumButton() { SwitchTo<PhotoPlacementMode>(); }

void CharacterMode::OnActivate(Context& context) {
  Steer(context.LastSelectedCharacter);
  Gui().HidePhotoButton(true, true);
  SuspendBuilding(WorldInputMode::CharacterControl);
}

void CharacterMode::OnDeactivate() {
  Steer(nullptr);
  if (!Jellies::TutorialManager().IsInTutorial()) Gui().HidePhotoButton(false, true);
  ResumeBuilding();
}

// Passes control from one character to another within the mode, or lets go of the last one when
// given null. The old one is deselected before the new one is selected, so steering the same
// character twice leaves it selected.
void CharacterMode::Steer(JCharacterController* character) {
  if (selectedCharacter_) selectedCharacter_->SetSelected(false);
  selectedCharacter_ = character;
  if (character) {
    GameCamera::Instance()->SetFollowedObject(character, kFollowOffset);
    character->SetSelected(true);
  } else {
    GameCamera::Instance()->StopFollowing();
  }
  for (CharacterControl* control : Gui().CharacterControls) {
    control->SetActive(character != nullptr);
    control->CharacterController = character;
  }
}

// With A being steered, null ends the mode, A again makes it say hello, and B is steered at once
// without a switch, so the toolbar and the photo button are left as they are.
void CharacterMode::OnCharacterSelected(JCharacterController* character) {
  if (!character)
    SwitchTo<NormalMode>();
  else if (character == selectedCharacter_)
    character->SayHello();
  else
    Steer(character);
}

void CharacterMode::OnRealmChanged(int newRealmId) {
  // A character in realm 2 is let go when the realm becomes 3, and kept when it becomes 2.
  if (selectedCharacter_ && selectedCharacter_->Data().CurrentRealm != newRealmId) SwitchTo<NormalMode>();
}

void CharacterMode::OnCameraPanStopped() { SwitchTo<NormalMode>(); }

void CharacterMode::OnCloseButton() { CloseMode(); }

void PhotoCaptureMode::OnActivate(Context& /*context*/) {
  Gui().PhotoFrame->Show();
  Gui().PhotoButton->SetTakePhotoMode();
  Gui().PhotoCaptureController->Show();
  Gui().AlbumButton->SetHidden(false, true);
  Gui().MyKelmoButton->SetHidden(false, true);
  Gui().HideCharacterBar(true, true);
  SuspendBuilding(WorldInputMode::OnlyPan);
}

void PhotoCaptureMode::OnDeactivate() {
  Gui().PhotoFrame->Hide();
  Gui().PhotoButton->SetSwitchToCameraMode();
  Gui().PhotoCaptureController->Hide();
  Gui().HideCharacterBar(false, true);
  ResumeBuilding();
}

// A switch is refused while this is true, so that a photo being taken is not cut short.
bool PhotoCaptureMode::IsBlocking() const { return Gui().PhotoCaptureController->IsBusy(); }

void PhotoCaptureMode::OnPostRender() { Gui().PhotoCaptureController->OnPostRender(); }

void PhotoCaptureMode::OnCloseButton() { CloseMode(); }

void PhotoCaptureMode::OnOpenAlbumButton() { SwitchTo<PhotoPlacementMode>(); }

// Building is not suspended here, so the toolbar goes on taking touches while a tool is in use.
void ToolFrameMode::OnActivate(Context& /*context*/) { Gui().ToolFrame->Show(); }

void ToolFrameMode::OnDeactivate() { Gui().ToolFrame->Hide(); }

void ToolFrameMode::OnCharacterSelected(JCharacterController* character) {
  if (character) SwitchTo<CharacterMode>();
}

void ToolFrameMode::OnCloseButton() { CloseMode(); }

void PhotoPlacementMode::OnActivate(Context& context) {
  Gui().PhotoFrame->Show();
  Gui().HidePhotoButton(true, true);
  Gui().MyKelmoButton->SetHidden(true, true);
  // The exchange empties the context, so the next visit to this mode does not get the same photo
  // again.
  Gui().PhotoPlacementController->Show(std::exchange(context.PhotoToPlace, nullptr));
  Gui().HideCharacterBar(true, true);
  Gui().HideZoomButton(true, true);
  // Read before ZoomTo replaces it: a target of 1.5 on entry is the target again on exit. In the
  // other order the mode would remember its own zoomed out level.
  previousTargetZoomLevel_ = GameCamera::Instance()->TargetZoomLevel();
  ZoomTo(GameCamera::zoomedOut);
  SuspendBuilding(WorldInputMode::OnlyPan);
}

void PhotoPlacementMode::OnDeactivate() {
  Gui().PhotoFrame->Hide();
  Gui().PhotoButton->SetSwitchToCameraMode();
  Gui().HidePhotoButton(false, true);
  Gui().MyKelmoButton->SetHidden(false, true);
  Gui().PhotoPlacementController->Hide();
  Gui().HideCharacterBar(false, true);
  Gui().HideZoomButton(false, true);
  ZoomTo(previousTargetZoomLevel_);
  ResumeBuilding();
}

void PhotoPlacementMode::OnCloseButton() {
  // The controller hears of the closing while it is still shown, since Hide comes with
  // OnDeactivate.
  Gui().PhotoPlacementController->OnClose();
  SwitchTo<NormalMode>();
}

// The mode is already running, so no switch is asked for: the controller closes what it has and
// opens the album, and the zoom and the hidden buttons stay as they are.
void PhotoPlacementMode::OnOpenAlbumButton() {
  Gui().PhotoPlacementController->OnClose();
  Gui().PhotoPlacementController->OnOpenAlbum();
}

}  // namespace kelmo::JellyGUI
