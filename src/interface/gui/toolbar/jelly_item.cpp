/*
 * Drives a toolbar item that holds one jelly. Each frame a fresh press selects the item, a long
 * enough drag hands the pan gesture to the jelly, and while no gesture ends the jelly is kept
 * resting on the item. JellyDrag builds a touch that plays the same drag from a script.
 */
#include "interface/gui/toolbar/jelly_item.h"

#include "engine/graphics/camera.h"
#include "engine/scene/time.h"
#include "interface/gui/gui_manager.h"
#include "interface/gui/toolbar/gui_toolbar.h"
#include "interface/tools/draw_item.h"
#include "interface/world_input/world_input_manager.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/simply_audio.h"
#include "world/camera/game_camera.h"
#include "world/jellies.h"

namespace kelmo {
namespace {

constexpr Vector3 kJellyOnItem{0, -0.04f, 0.4f};  // Centred on what the plate's rim leaves.
constexpr float kLiftDistance = 0.05f;

}  // namespace

void JellyItem::Setup() {
  GuiItem::Setup();
  pan_ = Receiver().AddGesture<PanGesture>(WorldPointOf);
}

void JellyItem::Tick() {
  if (pan_->PullPressed()) Select();
  const float dragged = glm::distance(pan_->PullPanStartPositions(), pan_->PullPanPositions());
  // Movement of 0.05 or less stays a plain press. The IsLifted check keeps one drag from lifting
  // the jelly again every frame.
  if (pan_->PullIsPanning() && !jelly_.IsLifted() && dragged > kLiftDistance) jelly_.Lift(pan_);
  // One let go over the toolbar eases back onto the item in this frame.
  if (!pan_->PullReleased() && !pan_->PullCancel()) jelly_.Rest(Object().Position() + kJellyOnItem);
}

void JellyItem::Select() {
  Jellies::Audio().PlayEffect(Jellies::Sounds().JellyWakeUp);
  Jellies::GuiManager().DrawItem->SetDrawCompoundType(GetCompoundType());
  Toolbar->SelectItem(this);
}

FakeTouch JellyDrag::CreateFakeTouch() const {
  // The item is seen by the GUI camera and the goal by the game camera, so each end is converted
  // by its own.
  return {.startPosition = Jellies::GuiManager().Camera().WorldToScreen(JellyItem->Object().Position()),
          .endPosition = GameCamera::Instance()->GetCamera().WorldToScreen({EndWorldPosition, 0}),
          .xCurve = XCurve,
          .yCurve = YCurve,
          .startTime = Time::Now() + Delay,
          .duration = Duration};
}

}  // namespace kelmo
