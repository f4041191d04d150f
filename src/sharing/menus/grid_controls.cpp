/*
 * Passes taps on the grid's buttons to the grid or to the menu's controller, and animates the
 * buttons. The setters record or switch a state at once, while the ticks ease the scale and the
 * rotation towards it.
 */
#include "sharing/menus/grid_controls.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "sharing/menus/world_grid.h"
#include "sharing/menus/world_select.h"
#include "sharing/menus/world_select_controller.h"
#include "world/audio/jellies_audio_hub_world_select.h"

namespace kelmo {
namespace {

constexpr float kShrinkSpeed = 15;
constexpr float kTurnSpeed = 5;

}  // namespace

void PageIndicator::SetSelected(bool selected) const { ActiveDot->SetActive(selected); }

void WorldPageButton::SetActive(bool active, bool animated) {
  active_ = active;
  // When a button is turned off with animation, its object stays active so that Tick can shrink it
  // and switch it off at the end.
  if (active || !animated) Object().SetActive(active);
  if (!active && !animated) Object().SetLocalScale(MIN_SCALE);
}

void WorldPageButton::PerformAction() {
  // A button that is still shrinking is on screen but no longer turns pages.
  if (!active_) return;
  WorldSelect::PlaySound(JelliesAudioHubWorldSelect::Instance()->NextPage);
  if (Direction == 1)
    WorldGrid->IncrementPage();
  else
    WorldGrid->DecrementPage();
}

void WorldPageButton::Tick() {
  // The shrinking aims at zero, as a Lerp towards MIN_SCALE would only creep up to it. At 60
  // frames a second each tick takes off a quarter, so a scale of 1 falls to about 0.24 in five
  // ticks, and the sixth switches the object off.
  if (active_)
    BaseButton::Tick();
  else if (Object().LocalScale().x > MIN_SCALE)
    Object().SetLocalScale(Lerp(Object().LocalScale(), Vector3(), kShrinkSpeed * Time::Delta()));
  else
    Object().SetActive(false);
}

void DeleteModeToggleButton::SetDeleteMode(bool deleteMode) { targetRotation_ = Euler(0, deleteMode ? 0 : 180, 0); }

void DeleteModeToggleButton::PerformAction() { WorldGrid->ToggleDeleteMode(/*playSound=*/true); }

void DeleteModeToggleButton::Tick() {
  BaseButton::Tick();
  // There is no target until SetDeleteMode is first called, and until then the button keeps its
  // rotation.
  if (targetRotation_) Object().SetRotation(Slerp(Object().Rotation(), *targetRotation_, kTurnSpeed * Time::Delta()));
}

void WorldGridHomeButton::PerformAction() {
  WorldSelectController& controller = *WorldSelect::Instance()->Controller;
  // A tap during a transition is dropped before the sound, so it is neither heard nor acted on.
  if (controller.IsInTransition()) return;
  WorldSelect::PlaySound(JelliesAudioHubWorldSelect::Instance()->BackButton);
  controller.GotoStartScreen();
}

}  // namespace kelmo
