/*
 * Runs a head that chases the finger over the world and removes what lies at its position. Each
 * tick takes touch input first, which may start a stroke or change the selection, then runs the
 * step of the current state, and last eases rotation and scale towards their targets. The finger
 * sets only the target position during a stroke, while the head's own world position follows it
 * and is where things are deleted. A warp is a state with a start time and a follow-up state,
 * which lets the head change place without crossing the space between.
 */
#include "interface/tools/delete_item.h"

#include <algorithm>

#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/time.h"
#include "framework/values/grid_utils.h"
#include "interface/gui/gui_manager.h"
#include "interface/gui/tool_frame_controller.h"
#include "interface/world_input/world_input_manager.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/simply_audio.h"
#include "world/camera/game_camera.h"
#include "world/jellies.h"
#include "world/jelly/jelly_manager.h"
#include "world/model/realm.h"

namespace kelmo {
namespace {

using State = DeleteItemState;

constexpr float kDeleteDelay = 0.06f;          // It holds still this long after a bite,
constexpr float kDeleteAnimationDelay = 0.5f;  // and does not flap for this long.
constexpr float kMoveThreshold = 0.1f;         // Without a finger for this long, it wants to go home,
constexpr float kWarpCooldown = 1.25f;         // but not sooner than this after it came.
constexpr float kWarpOutDuration = 0.15f;
constexpr float kWarpInDuration = 0.15f;
constexpr float kWarpScale = 0.4f;
constexpr float kGlideHomeSquareDistance = 10;
constexpr float kArrivedSquareDistance = 0.3f;
constexpr float kTurnRate = 2.75f;
constexpr float kLongestEasingStep = 0.1f;  // A long frame eases the head no further than this much time would.

float EasingStep() { return std::min(Time::Delta(), kLongestEasingStep); }
float Since(float time) { return Time::Now() - time; }
GameCamera& TheCamera() { return *GameCamera::Instance(); }

// Over the world it is as large as a cell.
float ScaleOver(bool gui) { return gui ? 1 : 1 / TheCamera().ZoomLevel(); }

}  // namespace

void DeleteItem::Init() {
  ToolItem::Init();
  AddSubComponent(DeleteMonster);
}

void DeleteItem::Setup() {
  ToolItem::Setup();
  originalLocalPosition_ = HeadTransform->LocalPosition();
  originalRotation_ = targetRotation_ = HeadTransform->Rotation();
}

void DeleteItem::Tick() {
  TouchUpdate();
  switch (state_) {
    case State::Normal:
      UpdateNormal();
      break;
    case State::Move:
    case State::MoveDelete:
      UpdateMove();
      break;
    case State::Warp:
      UpdateWarp();
      break;
  }
  // The capped step limits one frame to 2.75 * 0.1, or 27.5% of the turn that is left.
  HeadTransform->SetRotation(Slerp(HeadTransform->Rotation(), targetRotation_, kTurnRate * EasingStep()));
  // UpdateWarp sets the scale itself while a warp runs, and easing here as well would spoil its
  // curve.
  if (!IsWarping()) HeadTransform->SetLocalScale(Lerp(HeadTransform->LocalScale().x, targetScale_, 5 * Time::Delta()));
}

Bounds DeleteItem::Bounds() const { return TotalBounds(*Frame, true); }

const SAEffect* DeleteItem::ButtonSound() const { return Jellies::Sounds().EraseToolButton; }

void DeleteItem::SetSelected(bool selected) {
  // A repeated call must not get through, as it would reset the state in the middle of a stroke.
  if (selected == Selected()) return;
  ToolItem::SetSelected(selected);
  Jellies::InputManager().SetMode(selected ? WorldInputMode::Delete : WorldInputMode::Normal);
  // Comes before the WarpHome below, which sets the state to Warp; in the other order the warp
  // would be lost.
  state_ = State::Normal;

  GUIManager& gui = Jellies::GuiManager();
  if (selected) {
    DeleteMonster.GuiActive();
    gui.ToolFrame->SetDeleteMaterial(FrameColor);
    gui.RequestGUIModeSwitch<JellyGUI::ToolFrameMode>();
  } else {
    // The limit is a squared distance, so the head warps from beyond about 3.16 units and
    // otherwise glides back in UpdateNormal.
    if (LengthSquared(HeadTransform->LocalPosition() - originalLocalPosition_) > kGlideHomeSquareDistance) WarpHome();
    gui.RequestGUIModeSwitch<JellyGUI::NormalMode>();
    DeleteMonster.GuiIdle();
  }
}

void DeleteItem::ProcessPress(Vector2 position, StrokeOrigin origin) {
  // The eating position jumps to the pressed cell at once, so even a brief tap deletes there
  // without waiting for the head to arrive.
  worldPosition_ = GridUtils::PositionToCenterGridPosition(position);
  if (TryDeleteStuff()) DeleteMonster.Bite();

  // A warp that is under way is bound for some other place.
  if (origin == StrokeOrigin::World || state_ == State::Warp)
    WarpMove(worldPosition_);
  else if (state_ == State::Normal)
    state_ = State::Move;
  // This also stamps the time of the last move. Without it UpdateMove could take the new stroke
  // for one that has ended and send the head home.
  ProcessPan(position);
}

void DeleteItem::ProcessPan(Vector2 position) {
  targetWorldPosition_ = GridUtils::PositionToCenterGridPosition(position);
  lastMoveTime_ = Time::Now();
}

void DeleteItem::OnWorldRelease() { Jellies::Audio().PlayEffect(Jellies::Sounds().ReleaseEraseTool); }

void DeleteItem::UpdateNormal() {
  HeadTransform->SetLocalPosition(Lerp(HeadTransform->LocalPosition(), originalLocalPosition_, 5 * Time::Delta()));
  targetScale_ = 1;
  targetRotation_ = originalRotation_;
  if (!Selected())
    DeleteMonster.GuiIdle();
  else if (!hasLeftGui_ && DeleteMonster.IsBite())
    DeleteMonster.GuiActive();
}

void DeleteItem::UpdateMove() {
  // When StopMoving refuses, because of a bite or the cooldown, the head goes on flying and eating
  // until a later frame lets it leave.
  if (Since(lastMoveTime_) > kMoveThreshold && StopMoving()) return;
  moveSoundSource_ = Jellies::Audio().PlayLoop(Jellies::Sounds().EraserMoves, moveSoundSource_);

  const bool eating = state_ == State::MoveDelete;
  if (!eating || Since(lastDeleteTime_) >= kDeleteAnimationDelay) DeleteMonster.Fly();
  if (eating) {
    TryDeleteStuff();
    // Skips the flight but not the deletion above, so the head stays put after a bite while its
    // cell is still being cleared.
    if (Since(lastDeleteTime_) < kDeleteDelay) return;
  }

  Fly();
  const Vector2 diff = targetWorldPosition_ - worldPosition_;
  if (!eating) {
    // Also a squared distance: eating starts about 0.55 units from the target. It takes effect in
    // the next frame, because "eating" was read before this change.
    if (LengthSquared(diff) < kArrivedSquareDistance) state_ = State::MoveDelete;
  } else if (IsVisibleFromGameCamera() && Jellies::JellyManager().CanRemoveAtPosition(worldPosition_)) {
    // The check was made at the position just reached. The bite starts now, while the removal is
    // left to TryDeleteStuff in the next eating frame.
    DeleteMonster.BiteAgain();
    lastDeleteTime_ = Time::Now();
  }
  AngleBasedOnMovement(diff);
}

void DeleteItem::Fly() {
  const float speed = state_ == State::Move ? 10 : 5;
  // With the step capped at 0.1, the factor is at most 10 * 0.1 = 1 on the first flight and 0.5
  // afterwards, so the head cannot shoot past its target.
  worldPosition_ = Lerp(worldPosition_, targetWorldPosition_, speed * EasingStep());
  HeadTransform->SetPosition({Vector2(TheCamera().PositionToGuiCamera(worldPosition_)), kFlyingDepth});
  // Once set, this holds until WarpHome clears it, so flying back over a panel does not bring back
  // the toolbar's scale.
  hasLeftGui_ = hasLeftGui_ || !IsOverGui(worldPosition_);
  targetScale_ = ScaleOver(!hasLeftGui_);
}

bool DeleteItem::StopMoving() {
  // The cooldown counts from the start of the last warp, so the time spent shrinking and popping
  // up is part of the 1.25 seconds.
  if (DeleteMonster.IsBite() || Since(warp_.startTime) <= kWarpCooldown) return false;
  DeleteMonster.GuiActive();
  WarpHome();
  return true;
}

// It looks where it is going, but never so far round that its face is lost.
void DeleteItem::AngleBasedOnMovement(Vector2 diff) {
  // So short a vector gives no usable direction to look along, so the head takes a fixed pose
  // instead.
  if (LengthSquared(diff) < 0.001f) {
    targetRotation_ = Euler(0, 180, 0);
    return;
  }
  const Vector3 heading(diff, 0);
  const Vector3 up = -glm::cross(heading, kForward);
  // The sign turns round an up vector that points down, which would otherwise put the head upside
  // down.
  Vector3 angles = EulerAngles(LookRotation(heading, up * Sign(up.y)));
  // For example, 90 degrees becomes 120 and 270 becomes 250, while 180 passes unchanged.
  angles.y = std::clamp(angles.y, 120.f, 250.f);
  targetRotation_ = Euler(angles);
}

void DeleteItem::WarpMove(Vector2 cellCenter) {
  const Vector3 target(Vector2(TheCamera().PositionToGuiCamera(cellCenter)), kFlyingDepth);
  targetScale_ = ScaleOver(IsOverGui(cellCenter));
  // A duration of 0 leaves out the shrinking, so a head that was not warping pops up at the target
  // straight away. One caught in a warp is given a shrinking phase.
  WarpToLocalPosition(HeadTransform->Parent()->InverseTransformPoint(target), IsWarping() ? kWarpOutDuration : 0,
                      State::MoveDelete);
}

void DeleteItem::WarpHome() {
  hasLeftGui_ = false;
  targetScale_ = 1;
  WarpToLocalPosition(originalLocalPosition_, kWarpOutDuration, State::Normal);
}

void DeleteItem::WarpToLocalPosition(const Vector3& position, float outDuration, DeleteItemState nextState) {
  // Must be stored before the test below, which reads it. With a new duration of 0.15, a warp that
  // is 0.1 seconds old keeps its clock and start scale and shrinks for 0.05 seconds more, while
  // one that is 0.2 seconds old starts afresh.
  warp_.outDuration = outDuration;
  if (!IsWarpingOut()) {
    warp_.startTime = Time::Now();
    warp_.startScale = HeadTransform->LocalScale().x;
  }
  warp_.localPosition = position;
  warp_.nextState = nextState;
  state_ = State::Warp;
}

void DeleteItem::UpdateWarp() {
  // A warp home ends after 0.15 + 0.15 = 0.3 seconds. This tick only changes the state, and the
  // new state's own step first runs in the next one.
  if (!IsWarping()) {
    state_ = warp_.nextState;
    return;
  }

  const Curve& popup = Jellies::GuiManager().PopupCurve;
  const float elapsed = Since(warp_.startTime);
  // Being here means that the elapsed time is below the out duration, so a duration of 0 never
  // reaches the division.
  if (IsWarpingOut()) {
    HeadTransform->SetLocalScale(
        LerpUnclamped(warp_.startScale, kWarpScale, popup.Evaluate(elapsed / warp_.outDuration)));
  } else {
    const float progress = (elapsed - warp_.outDuration) / kWarpInDuration;
    // The target is set along with the rotation itself, or the easing at the end of Tick would
    // turn the head away again.
    targetRotation_ = originalRotation_;
    HeadTransform->SetLocalPosition(warp_.localPosition);
    HeadTransform->SetRotation(originalRotation_);
    HeadTransform->SetLocalScale(LerpUnclamped(kWarpScale, targetScale_, popup.Evaluate(progress)));
  }
  // On the way to a stroke the head eats during the warp too, at the pressed cell and not where
  // the finger has moved since. A warp home eats nothing.
  if (warp_.nextState == State::MoveDelete && TryDeleteStuff()) DeleteMonster.Bite();
}

bool DeleteItem::IsWarping() const {
  return state_ == State::Warp && Since(warp_.startTime) < warp_.outDuration + kWarpInDuration;
}

bool DeleteItem::IsWarpingOut() const { return state_ == State::Warp && Since(warp_.startTime) < warp_.outDuration; }

bool DeleteItem::TryDeleteStuff() {
  if (!IsVisibleFromGameCamera()) return false;
  const bool ateJelly = Jellies::JellyManager().RemoveJellyAtPosition(worldPosition_, JellyAnimationFlag::NONE, false);
  if (ateJelly) Jellies::Audio().PlayEffect(Jellies::Sounds().EraserEatsJelly);
  // The call stands to the left because || would skip it after a jelly was eaten; this way one
  // bite can take both.
  return Jellies::CurrentRealm().DeleteObjectsAtPosition(worldPosition_) || ateJelly;
}

bool DeleteItem::IsVisibleFromGameCamera() const { return TheCamera().GetFrustum().Contains(worldPosition_); }

}  // namespace kelmo
