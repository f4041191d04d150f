#include "sharing/menus/photo_import_tutorial_button.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "framework/persistence/game_state.h"
#include "sharing/menus/world_select.h"
#include "sharing/menus/world_select_controller.h"

namespace kelmo {
namespace {

constexpr float kPulseSize = 0.1f;
constexpr float kPulseSpeed = 5;

}  // namespace

void PhotoImportTutorialButton::Setup() {
  BaseButton::Setup();
  const bool show = TutorialPhoto && GameState::HasShownTutorial() && GameState::GetCounterValue(COUNTER_NAME) == 0;
  // Offered once: after that the photo is only memory.
  if (!show) TutorialPhoto = nullptr;
  Object().SetActive(show);
  PhotoPreview->SetActive(show);
  Object().Parent()->Parent()->Part("PlayButton").SetActive(!show);
}

void PhotoImportTutorialButton::Tick() {
  BaseButton::Tick();
  Object().SetLocalScale(Object().LocalScale() + kPulseSize * std::sin(kPulseSpeed * Time::Now()));
}

void PhotoImportTutorialButton::PerformAction() {
  // It is offered only once, so a press that leads nowhere must not use it up.
  WorldSelectController& controller = *WorldSelect::Instance()->Controller;
  if (!TutorialPhoto || controller.IsInTransition()) return;

  GameState::IncrementCounter(COUNTER_NAME);
  GameState::PrepareLatestWorldWithPhoto(TutorialPhoto);
  controller.GotoGame(0);
}

}  // namespace kelmo
