/*
 * Runs the menu's changes of screen as routines, one at a time. BeginTransition is the gate: it
 * sets inTransitions_, and a routine clears the flag once it has reached its screen. The back
 * button and OnResume read inStartScreen_ to learn where the player is. Startup either fades in on
 * the start screen or, when the player comes from a world, jumps to the grid without a routine.
 */
#include "sharing/menus/world_select_controller.h"

#include "engine/scene/scenes.h"
#include "growth/parental_gate/parental_lock.h"
#include "growth/tools/facade.h"
#include "interface/touch/touch_input_system.h"
#include "sharing/menus/play_button.h"
#include "sharing/menus/start_screen.h"
#include "sharing/menus/world_grid.h"
#include "sharing/menus/world_select.h"
#include "sharing/menus/world_select_camera.h"
#include "world/camera/fade_quad.h"

namespace kelmo {
namespace {

// The title has begun to shrink before the camera leaves it.
constexpr float kTitleHeadStart = 0.12f;

void ShowTiles() { VimoGrowTool::Facade::ShowGUI(/*animated=*/false, /*hidePromo=*/false); }
void HideTiles() { VimoGrowTool::Facade::HideGUI(/*animated=*/false); }
TouchInputSystem& Touches() { return *WorldSelect::Instance()->touchInputSystem; }

}  // namespace

void WorldSelectController::Setup() {
  VimoGrowTool::Facade::OnApplicationStart();
  HardwareButtons::Instance()->OnHardwareButtonClick.Subscribe(
      *this, [this](HardwareButtons::HardwareButton button) { OnHardwareButtonClicked(button); });
}

void WorldSelectController::LateSetup() {
  const float fadeTime = FadeQuad::Instance()->FadeInWhite(true);
  if (WorldSelect::FromWorld)
    FastGotoWorldSelect();
  else
    BeginTransition(OpenOnStartScreen(fadeTime));
}

void WorldSelectController::GotoWorldSelect() { BeginTransition(SlideToGrid()); }

void WorldSelectController::GotoStartScreen() { BeginTransition(SlideToStartScreen()); }

void WorldSelectController::GotoScene(std::string sceneName, float fadeTime) {
  // Leave takes the name by value because a coroutine keeps its parameters across its waits, while
  // a reference could outlive the string.
  BeginTransition(Leave(std::move(sceneName), fadeTime));
}

// A transition shows the tiles itself if it ends on the start screen; they must not follow the player elsewhere.
void WorldSelectController::OnResume() const {
  if (inStartScreen_ && !inTransitions_) ShowTiles();
}

void WorldSelectController::OnHardwareButtonClicked(HardwareButtons::HardwareButton button) {
  if (button != HardwareButtons::HardwareButton::Back || ParentalLock::visible() || inTransitions_) return;
  if (inStartScreen_)
    Scenes::Quit();
  else
    GotoStartScreen();
}

void WorldSelectController::BeginTransition(Routine transition) {
  // The first request wins, and a later one is dropped, not queued. Its routine has already been
  // made by then, so ignoring it relies on a Routine doing nothing before StartRoutine.
  if (!std::exchange(inTransitions_, true)) Master().StartRoutine(std::move(transition));
}

// Awaits nothing and leaves inTransitions_ false, so requests are accepted right after it.
void WorldSelectController::FastGotoWorldSelect() {
  PlayButton::Instance()->Hide();
  StartScreen->Hide();
  WorldGrid->Activate();
  WorldSelectCamera::Instance()->FastMoveToTarget(*WorldGridTransform);
  inStartScreen_ = false;
}

Routine WorldSelectController::OpenOnStartScreen(float fadeTime) {
  Touches().Deactivate();
  StartScreen->Show();
  co_await Seconds(fadeTime);
  ShowTiles();
  Touches().Reactivate();
  inTransitions_ = false;
}

Routine WorldSelectController::SlideToGrid() {
  PlayButton::Instance()->Hide();
  StartScreen->Hide();
  HideTiles();
  co_await Seconds(kTitleHeadStart);
  // The camera moves in a routine of its own; this waits for the duration it answered, so the grid
  // is activated only after that time.
  co_await Seconds(WorldSelectCamera::Instance()->MoveToTarget(*WorldGridTransform));
  WorldGrid->Activate();
  inTransitions_ = inStartScreen_ = false;
}

Routine WorldSelectController::SlideToStartScreen() {
  WorldGrid->Deactivate();
  co_await Seconds(WorldSelectCamera::Instance()->MoveToTarget(*StartScreenTransform));
  PlayButton::Instance()->Show();
  StartScreen->Show();
  inTransitions_ = false;
  inStartScreen_ = true;
  ShowTiles();
}

// This transition never ends: the scene goes with it.
Routine WorldSelectController::Leave(std::string sceneName, float fadeTime) const {
  // The longer of the two counts: asked for 0.2 with a fade out of 0.5, the scene is loaded after
  // 0.5.
  const float fade = std::max(fadeTime, FadeQuad::Instance()->FadeOutDuration());
  HideTiles();
  Touches().Deactivate();
  WorldGrid->Deactivate();
  WorldSelect::Instance()->StartMusicFadeOut(fade);
  FadeQuad::Instance()->FadeOutLoading(false);
  co_await Seconds(fade);
  Scenes::Load(sceneName);
  HideTiles();
}

}  // namespace kelmo
