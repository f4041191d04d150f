/*
 * Stands between the game and the interface: events go in to the current mode, and calls to show,
 * hide or shift go out to the bars and buttons. The modes are run by guiModeProcessor_, which
 * Setup creates and Tick updates, and they share guiStateContext_. Events pass through Listener,
 * which withholds the mode during a transition.
 */
#include "interface/gui/gui_manager.h"

#include "characters/character/controls/character_bar.h"
#include "characters/character/jcharacter_controller.h"
#include "interface/gui/buttons/game_home_button.h"
#include "interface/gui/buttons/zoom_toggle_button.h"
#include "interface/gui/gui_camera.h"
#include "interface/gui/toolbar/gui_toolbar.h"
#include "interface/inventory/inventory.h"
#include "interface/inventory/inventory_toggle_item.h"
#include "sharing/photo_capture/photo_buttons.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/simply_audio.h"
#include "world/jellies.h"

namespace kelmo {

void GUIManager::Setup() { guiModeProcessor_.emplace(modes_, normalMode_, guiStateContext_); }

// Needs Setup to have run, for the processor is used here without a check.
void GUIManager::Tick() { guiModeProcessor_->Update(guiStateContext_); }

Camera& GUIManager::Camera() const { return *GuiCamera->Camera; }

bool GUIManager::IsPositionInGui(Vector2 guiCameraPosition) const { return Toolbar->HitTest(guiCameraPosition); }

// Null until Setup has run, so events that come earlier are ignored.
JellyGUI::ModeController* GUIManager::CurrentMode() const {
  return guiModeProcessor_ ? guiModeProcessor_->GetCurrentState<JellyGUI::ModeController>() : nullptr;
}

// An event that finds no listener is dropped, not kept for later. Anything that must outlast a
// transition has to be stored in the context, as OnCharacterSelected does.
JellyGUI::IEventHandler* GUIManager::Listener() const {
  JellyGUI::ModeController* mode = CurrentMode();
  return mode && !mode->IsTransitioning() ? mode : nullptr;
}

void GUIManager::OpenPhotoPlacementWithPhoto(std::shared_ptr<Texture> photo) {
  // Stored before the switch is requested, so that the mode finds the photo in the context when it
  // starts.
  guiStateContext_.PhotoToPlace = std::move(photo);
  RequestGUIModeSwitch<JellyGUI::PhotoPlacementMode>();
}

JCharacterController* GUIManager::GetSelectedCharacter() const { return characterMode_.GetSelectedCharacter(); }

bool GUIManager::IsCharacterSelected(const JCharacterController* character) const {
  // Without the first test, a null character would count as selected whenever nobody is.
  return character && character == GetSelectedCharacter();
}

void GUIManager::OnRealmChanged(int newRealmId) {
  if (auto* mode = Listener()) mode->OnRealmChanged(newRealmId);
}

void GUIManager::OnCameraPanStopped() {
  if (auto* mode = Listener()) mode->OnCameraPanStopped();
}

void GUIManager::OnCharacterSelected(JCharacterController* character) {
  // Recorded even if no mode is listening, so a selection made during a transition is still known
  // afterwards.
  guiStateContext_.LastSelectedCharacter = character;
  if (auto* mode = Listener()) mode->OnCharacterSelected(character);
}

void GUIManager::OnCloseButton() {
  if (auto* mode = Listener()) mode->OnCloseButton();
}

void GUIManager::OnOpenAlbum() {
  // Sounds at each press, even one that the transition keeps from the mode.
  Jellies::Audio().PlayEffect(Jellies::Sounds().CameraSelectButton);
  if (auto* mode = Listener()) mode->OnOpenAlbumButton();
}

void GUIManager::OnGameCameraPostRender() {
  if (auto* mode = Listener()) mode->OnPostRender();
}

void GUIManager::AddInventoryItem(JellyType type) {
  Toolbar->InventoryToggle->PlayNewItemEffect();
  Toolbar->Inventory->AddInventoryItem(type);
}

// Differs from the one above only in the kind of item, so a change to either belongs in both.
void GUIManager::AddInventoryItem(JObjectType type) {
  Toolbar->InventoryToggle->PlayNewItemEffect();
  Toolbar->Inventory->AddInventoryItem(type);
}

void GUIManager::ShiftCharacterBar(bool left) {
  CharacterBar->Shift(left);
  ZoomToggleButton->Shift(left);
  PhotoButton->Shift(left);
}

void GUIManager::SetCharacterBarActive(bool active) { CharacterBar->SetActive(active); }

// Asks the bar itself, so there is no second flag to keep in step.
void GUIManager::ToggleCharacterBar() { SetCharacterBarActive(!CharacterBar->IsActive()); }

void GUIManager::HideHomeButton(bool hide, bool animated) { HomeButton->SetHidden(hide, animated); }

void GUIManager::HidePhotoButton(bool hide, bool animated) { PhotoButton->SetHidden(hide, animated); }

void GUIManager::HideCharacterBar(bool hide, bool animated) {
  CharacterBar->SetHidden(hide, animated);
  // The zoom button moves into the gap that the bar leaves. This sets the same target height as
  // HideZoomButton, so to hide both, call that one last: in the other order the zoom button ends
  // at its shifted height and not its hidden one. Showing the bar likewise brings a hidden zoom
  // button back.
  ZoomToggleButton->ShiftY(hide);
}

void GUIManager::HideZoomButton(bool hide, bool animated) { ZoomToggleButton->SetHidden(hide, animated); }

void GUIManager::HideToolbar(bool hide, bool animated) { Toolbar->SetHidden(hide, animated, true); }

void GUIManager::HideRightSideToolbar(bool hide, bool animated) { Toolbar->SetRightSideHidden(hide, animated); }

void GUIManager::HideLeftSideToolbar(bool hide, bool animated) { Toolbar->SetLeftSideHidden(hide, animated); }

}  // namespace kelmo
