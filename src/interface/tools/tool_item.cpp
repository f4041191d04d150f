#include "interface/tools/tool_item.h"

#include "interface/gui/gui_manager.h"
#include "interface/gui/toolbar/gui_toolbar.h"
#include "interface/world_input/world_input_manager.h"
#include "world/audio/simply_audio.h"
#include "world/camera/game_camera.h"
#include "world/jellies.h"

namespace kelmo {
namespace {

constexpr float kTapDuration = 0.4f;

}  // namespace

void ToolItem::Setup() {
  GuiItem::Setup();
  pan_ = Receiver().AddGesture<PanTapGesture>(kTapDuration, WorldPointOf);
}

bool ToolItem::IsOverGui(Vector2 worldPosition) {
  return Jellies::GuiManager().IsPositionInGui(GameCamera::Instance()->PositionToGuiCamera(worldPosition));
}

// Of a finger on the tool and a finger on the world, the one that came first counts.
void ToolItem::TouchUpdate() {
  const PanGesture& world = Jellies::InputManager().GetPan();
  if (pan_->IsActive() && (!world.IsActive() || pan_->TouchTime() < world.TouchTime()))
    LocalTouchUpdate();
  else if (Selected())
    WorldTouchUpdate(world);
}

void ToolItem::LocalTouchUpdate() {
  if (!Selected()) {
    if (!pan_->PullTapPressed()) return;
    selectedTouchTime_ = pan_->TouchTime();
    Jellies::Audio().PlayEffect(ButtonSound());
    Toolbar->SelectItem(this);
  } else if (pan_->PullTapReleased() && pan_->TouchTime() != selectedTouchTime_) {
    Jellies::Audio().PlayEffect(ButtonSound());
    Toolbar->DeselectItem(this);
  } else if (pan_->PullIsPanning() && (IsDriving(*pan_) || !IsOverGui(pan_->PullPanPositions()))) {
    Drive(*pan_, StrokeOrigin::Toolbar);
  }
}

void ToolItem::WorldTouchUpdate(const PanGesture& world) {
  if (world.PullReleased()) OnWorldRelease();
  if (world.PullIsPanning()) Drive(world, StrokeOrigin::World);
}

// A touch that takes over starts a stroke of its own, rather than drawing a line from where the last one ended.
void ToolItem::Drive(const PanGesture& gesture, StrokeOrigin origin) {
  if (IsDriving(gesture)) return ProcessPan(gesture.PullPanPositions());
  driver_ = {&gesture, gesture.TouchTime()};
  ProcessPress(gesture.PullPanPositions(), origin);
}

}  // namespace kelmo
