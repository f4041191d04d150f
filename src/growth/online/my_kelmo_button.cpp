/*
 * Shows the club button when the club is enabled, the owner wants it shown and there is a
 * connection, and opens the web view when it is pressed. SetHidden stores the owner's wish, and
 * one method combines it with the other two conditions to drive the hiding animation.
 */
#include "growth/online/my_kelmo_button.h"

#include "engine/graphics/mesh_renderer.h"
#include "framework/persistence/game_state.h"
#include "growth/online/connection_manager.h"
#include "sharing/menus/world_select.h"
#include "sharing/menus/world_select_controller.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/jellies_audio_hub_world_select.h"
#include "world/jellies.h"

namespace kelmo {

void MyKelmoButton::Init() {
  BaseButton::Init();
  AddSubComponent(hideLerp_);
}

void MyKelmoButton::Setup() {
  BaseButton::Setup();
  Object().SetActive(ShouldExist());
}

// shouldShow_ starts false, so the button begins hidden unless SetHidden(false) has already been
// called.
void MyKelmoButton::LateSetup() {
  hideLerp_.RestHere(InactivePositionOffset);
  UpdateHiddenBasedOnConnection();
}

void MyKelmoButton::Tick() {
  if (IsMyKelmoEnabled()) BaseButton::Tick();
}

void MyKelmoButton::SetHidden(bool hidden, bool /*animated*/) {
  shouldShow_ = !hidden;
  UpdateHiddenBasedOnConnection();
}

// Call this after changing buttonIsActive, which does not update the mesh by itself.
void MyKelmoButton::UpdateButtonState() const {
  if (ButtonMesh) ButtonMesh->SetMaterial(buttonIsActive ? ActiveButtonMaterial : InactiveButtonMaterial);
}

void MyKelmoButton::UpdateHiddenBasedOnConnection() {
  hideLerp_.SetHidden(!(IsMyKelmoEnabled() && shouldShow_ && ConnectionManager::HasConnection()), true);
}

// The web view's state is prepared before the scene change, so it is in place when that scene
// starts. The menu has no open world and passes 0, while the game passes the current world's id.
// With neither present, the news is only marked as seen.
void MyKelmoButton::PerformAction() {
  ConnectionManager::SetHasSeenMyKelmo();
  if (const WorldSelect* menus = WorldSelect::Instance()) {
    WebviewState::PrepareWebview(location, ConnectionManager::MyKelmoUrl(), 0);
    WorldSelect::Audio().PlayEffect(JelliesAudioHubWorldSelect::Instance()->MyKelmoButton);
    menus->Controller->GotoScene("Webviewer", 0.1f);
  } else if (Jellies* game = Jellies::Instance()) {
    WebviewState::PrepareWebview(location, ConnectionManager::MyKelmoUrl(), GameState::GetCurrentWorldId());
    Jellies::Audio().PlayEffect(Jellies::Sounds().MyKelmoButton);
    game->LoadScene("Webviewer");
  }
}

}  // namespace kelmo
