/*
 * Runs the button that leads out of wherever the player is. The flag fliped_ decides both which
 * face Tick turns to the front and what PerformAction does; when it is off, the current realm
 * chooses the action and, through ChangeHomeButtonForRealm, the symbol. Clicks arrive through the
 * base class, while the back key calls PerformAction directly.
 */
#include "interface/gui/buttons/game_home_button.h"

#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/time.h"
#include "framework/settings/hardware_buttons.h"
#include "interface/gui/gui_manager.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/simply_audio.h"
#include "world/jellies.h"
#include "world/model/realm.h"

namespace kelmo {

void GameHomeButton::Init() {
  BaseButton::Init();
  AddSubComponent(hideLerp_);
}

void GameHomeButton::Setup() {
  BaseButton::Setup();
  // IsUnder reads the camera at each touch, so it may be set after the base's Setup has made the
  // receiver.
  camera = &Jellies::GuiManager().Camera();
  orgRot_ = Object().Rotation();
  flipedRot_ = orgRot_ * Euler(0, 180, 0);
  ChangeHomeButtonForRealm(Jellies::CurrentRealm());

  // Stopping touch does not stop keys, so the key has to mind the scene's comings and goings by itself.
  HardwareButtons::Instance()->OnHardwareButtonClick.Subscribe(*this, [this](HardwareButtons::HardwareButton button) {
    if (button == HardwareButtons::HardwareButton::Back && !Jellies::Instance()->IsLeavingOrSwitching())
      PerformAction();
  });
}

void GameHomeButton::LateSetup() { hideLerp_.RestHere(4.f * kUp); }

void GameHomeButton::Tick() {
  BaseButton::Tick();
  Object().SetRotation(Lerp(Object().Rotation(), fliped_ ? flipedRot_ : orgRot_, 10 * Time::Delta()));
}

void GameHomeButton::ChangeHomeButtonForRealm(const Realm& realm) {
  Icon->SetMesh(realm.IsOutdoors() ? HomeMesh : BackMesh);
}

void GameHomeButton::PerformAction() {
  // Played here and not as the base's pressed sound, which the back key would not set off.
  Jellies::Audio().PlayEffect(Jellies::Sounds().BackButton);
  // Close mode comes before the realm. The manager drops the call while its mode is in transition,
  // so a press then only makes the sound.
  if (fliped_)
    Jellies::GuiManager().OnCloseButton();
  else if (Jellies::CurrentRealm().IsOutdoors())
    Jellies::Instance()->LeaveGame();
  else
    Jellies::Instance()->SwitchRealm();
}

}  // namespace kelmo
