/*
 * Sorts touches on the world between two pan gestures: cameraPan_ takes presses on empty space,
 * and pan_, at the lowest priority, takes what is left. Each tick notes the platform under a new
 * press, then serves the camera, and then, in Normal mode, handles taps and holds. A press that is
 * dragged or held long enough is handed to a platform, an object or a lifted jelly, and a fresh
 * gesture takes its place. Both gestures are made in Setup, which has to run before anything else
 * here.
 */
#include "interface/world_input/world_input_manager.h"

#include <algorithm>

#include "characters/objects/jelly_object.h"
#include "characters/objects/jobject_hub.h"
#include "characters/objects/jobject_input.h"
#include "characters/objects/moving_object.h"
#include "characters/objects/moving_platform.h"
#include "engine/scene/time.h"
#include "interface/gui/gui_manager.h"
#include "interface/gui/toolbar/gui_scroll_ball.h"
#include "interface/gui/toolbar/gui_toolbar.h"
#include "interface/tools/delete_item.h"
#include "interface/tools/draw_item.h"
#include "interface/tutorial/tutorial_manager.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/simply_audio.h"
#include "world/camera/game_camera.h"
#include "world/groups/jelly_group_controller.h"
#include "world/groups/jelly_group_manager.h"
#include "world/jellies.h"
#include "world/jelly/jelly_manager.h"
#include "world/model/realm.h"

namespace kelmo {
namespace {

constexpr float kSinglePressTime = 1;           // A longer press is no tap, and picks up what it is on.
constexpr float kDoublePressTime = 0.52f;       // From one tap's release to the next press.
constexpr float kPanSquareThreshold = 25 * 25;  // Pixels.
constexpr float kDoubleTapPanSquareThreshold = 40 * 40;

// The limit itself still counts as resting: 15 pixels across and 20 down give 225 + 400 = 625,
// which is not above it.
bool HasMoved(const PanGesture& pan) { return pan.SquaredRawDistance() > kPanSquareThreshold; }
float Age(const PanGesture& pan) { return Time::Now() - pan.TouchTime(); }

GameCamera& TheCamera() { return *GameCamera::Instance(); }
void SetBallSteered(bool steered) { Jellies::GuiManager().Toolbar->ScrollBall->WorldInputSteered = steered; }

MovingPlatform* PlatformAt(Vector2 position) {
  return Jellies::CollisionSystem().SphereMovingPlatformsAtPosition(position);
}

void OnJellyGroupRelease(JellyGroupController& group, Vector3 gamePosition) {
  Jellies::JellyGroupManager().RemoveJellyGroup(group);
  Jellies::JellyManager().DropJellyGroupControllerAtPosition(group, gamePosition, JellyAnimationFlag::APPEAR_AS_MOVED,
                                                             true, true);
}

void PlaceJelly(CompoundType type, Vector2 position) {
  Jellies::JellyManager().DropJellyAtPosition(Jelly(type), position, JellyAnimationFlag::APPEAR_AS_POPUP, true);
  Jellies::Audio().PlayEffect(Jellies::Sounds().JellyPlace);
}

void PlaceObject(JObjectType type, Vector2 position) {
  const auto object = std::make_shared<JellyObject>(*Jellies::JObjects().BlueprintForType(type), false);
  object->Collider().SetPosition(JellyObject::GridPositionToViewPosition(Vector2i(position)));
  Jellies::CurrentRealm().AddObject(*object, {.asTapCreated = true, .userCreated = true});
}

void WakeJelly(Vector2 position) {
  JellyManager& jellies = Jellies::JellyManager();
  const std::optional<Jelly> jelly = jellies.JellyAtPosition(position);
  // An empty cell makes no sound and leaves the draw tool's type alone.
  if (!jelly) return;
  Jellies::Audio().PlayEffect(Jellies::Sounds().JellyWakeUp);
  jellies.PrepareRemoveJellyAtPosition(position);
  jellies.TapJellyAtPosition(position);
  Jellies::GuiManager().DrawItem->SetDrawCompoundType(jelly->CompoundType);
}

}  // namespace

Vector2 WorldPointOf(const TiTouch& touch) { return TheCamera().ScreenToWorld(touch.Position); }

void WorldInputManager::Setup() {
  // An empty condition accepts any touch, so this receiver gets whatever the camera's receiver
  // turns down, and everything that comes this far while that one is disabled.
  receiver_.emplace(TouchPriority::ZERO, TouchCondition());
  cameraReceiver_.emplace(TouchPriority::WORLD,
                          [this](const TiTouch& touch) { return ShouldReceiveCameraPanTouch(touch.Position); });
  CreateNewPan();
  // Negated, so that its translation is how far the camera must go to keep the world under the finger.
  cameraPan_ = cameraReceiver_->AddGesture<PanGesture>(
      [](const TiTouch& touch) { return TheCamera().ScreenCordAsWorld(-touch.Position); });
}

void WorldInputManager::Tick() {
  if (pan_->PullPressed()) {
    const MovingPlatform* platform = PlatformAt(pan_->PullPanStartPositions());
    // A press away from any platform clears this, or the platform of an earlier press would take
    // the new one's drag or tap.
    pendingPanMovingPlatform_ = platform ? platform->GetMovingObject() : nullptr;
  }
  CameraPan();

  // The press that ends steering changes the mode, and must not count as a press in the new one as well.
  if (mode_ == WorldInputMode::Normal) {
    NormalTick();
  } else if (mode_ == WorldInputMode::CharacterControl && (pan_->PullPressed() || cameraPan_->PullPressed())) {
    // While this is set, CameraPan does not take a release for a tap. The next press on the
    // camera's gesture decides it anew.
    stopedCameraPan_ = true;
    Jellies::GuiManager().OnCameraPanStopped();
  }
}

// Going from CharacterControl to Normal passes the finger on to the camera, and any other change
// lets go of the touches. Both happen before mode_ is replaced, because ReleaseTouches chooses the
// tool to release by the old mode. Setting the current mode again does not call either.
void WorldInputManager::SetMode(WorldInputMode mode) {
  if (mode_ == WorldInputMode::CharacterControl && mode == WorldInputMode::Normal)
    ResumeCameraPan();
  else if (mode != mode_)
    ReleaseTouches();

  mode_ = mode;
  if (mode == WorldInputMode::Draw || mode == WorldInputMode::Delete) TheCamera().StopPan();
  // Disabling also releases the camera's touch, so in Draw, Delete and CharacterControl new
  // touches can only reach pan_.
  if (mode == WorldInputMode::Normal)
    cameraReceiver_->Enable();
  else if (mode != WorldInputMode::OnlyPan)
    cameraReceiver_->Disable();
}

// The finger that ended the steering goes straight on to pan.
void WorldInputManager::ResumeCameraPan() {
  // The raw position is used because the test expects screen pixels, while the other positions of
  // pan_ are in world units.
  if (pan_->HasTouch() && ShouldReceiveCameraPanTouch(pan_->PullRawPanPositions()))
    cameraPan_->TakeTouch(pan_->ReleaseTouch(false));
  else
    cameraPan_->Release();
}

void WorldInputManager::ReleaseTouches() {
  if (mode_ == WorldInputMode::Draw) Jellies::GuiManager().DrawItem->ReleaseTouch();
  if (mode_ == WorldInputMode::Delete) Jellies::GuiManager().DeleteItem->ReleaseTouch();
  pan_->Release();
  cameraPan_->Release();
  SetBallSteered(false);
}

void WorldInputManager::AddObject(JObjectInput& object) {
  // An object added twice is listed once. The list holds bare pointers, so an object has to be
  // removed before it is destroyed.
  if (std::ranges::find(activeObjects_, &object) == activeObjects_.end()) activeObjects_.push_back(&object);
}

void WorldInputManager::RemoveObject(JObjectInput& object) { std::erase(activeObjects_, &object); }

JObjectInput* WorldInputManager::ObjectAt(Vector2 position) const {
  // Where objects overlap, the one listed first wins.
  for (JObjectInput* object : activeObjects_)
    if (object->GridHitTest(position)) return object;
  return nullptr;
}

bool WorldInputManager::ShouldReceiveCameraPanTouch(Vector2 screenPosition) const {
  const Vector2 position = TheCamera().ScreenToWorld(screenPosition);
  // A point outside the camera's view is refused even in OnlyPan, where jellies, objects and
  // platforms no longer stand in the way.
  if (!TheCamera().GetFrustum().Contains(position)) return false;
  if (mode_ == WorldInputMode::OnlyPan) return true;
  return !Jellies::JellyManager().JellyAtPosition(position) && !ObjectAt(position) && !PlatformAt(position);
}

void WorldInputManager::CameraPan() {
  const PanGesture& pan = *cameraPan_;
  if (pan.PullPressed()) {
    stopedCameraPan_ = TheCamera().IsMovingSignificantly();
    SetBallSteered(true);
  } else if (pan.PullReleased() || pan.PullCancel()) {
    // With the camera at rest, a press let go after 0.4 seconds and 10 pixels away is a tap; after
    // 1.2 seconds it is not. A cancelled touch alone never is.
    const bool isTap = pan.PullReleased() && !HasMoved(pan) && !stopedCameraPan_ && Age(pan) < kSinglePressTime;
    if (isTap && mode_ != WorldInputMode::OnlyPan) CameraTap();
    SetBallSteered(false);
  }

  if (!pan.PullIsPanning()) return;
  Jellies::TutorialManager().SetInteractedWithScroll();
  // The camera waits until the finger is more than 25 pixels from its start, so a slightly shaky
  // tap does not shift the world.
  if (HasMoved(pan) && TheCamera().AllowsPan()) TheCamera().PanByAmount(pan.PullTranslation(), 1);
}

// It is not noted as a tap, so that quick taps go on placing and never add up to a double tap.
void WorldInputManager::CameraTap() {
  // Only NormalTap notes a tap, so a double tap here means that the first one landed on something
  // and the second on empty space beside it.
  if (IsDoubleTap(*cameraPan_)) return DoubleTap();

  const GuiToolbar& toolbar = *Jellies::GuiManager().Toolbar;
  const Vector2 position = TheCamera().ScreenToWorld(cameraPan_->PullRawPanPositions());
  // A selected jelly type goes before a selected object type, and with neither selected the tap
  // places nothing.
  if (const CompoundType jelly = toolbar.GetSelectedCompoundType(); jelly != CompoundType::None)
    PlaceJelly(jelly, position);
  else if (const JObjectType object = toolbar.GetSelectedObjectType(); object != JObjectType::None)
    PlaceObject(object, position);
}

void WorldInputManager::NormalTick() {
  if (cameraPan_->PullPressed() || pan_->PullPressed()) TheCamera().StopFollowing();
  if (pan_->PullPressed()) TheCamera().StopPan();

  // A finger resting for 1.1 seconds picks up as surely as one that has moved. If nothing takes
  // the pan, it stays here and is offered again on the next tick. After a hand-over pan_ is a new
  // gesture, so the line below no longer sees the old one.
  if (pan_->PullIsPanning() && (HasMoved(*pan_) || Age(*pan_) > kSinglePressTime) && HandOverPan()) CreateNewPan();
  if (pan_->PullReleased() && !HasMoved(*pan_)) NormalTap();
}

// Offers the pan to the platform first, then to the objects in list order, then to a jelly. The
// place where the press began decides, since the finger may have left that cell by now. True means
// that another owner now has pan_, and the caller must replace it.
bool WorldInputManager::HandOverPan() {
  if (pendingPanMovingPlatform_ && pendingPanMovingPlatform_->CanAcceptPlatformPan()) {
    pendingPanMovingPlatform_->TakePlatformPan(pan_);
    return true;
  }
  const Vector2 position = pan_->PullPanStartPositions();
  for (JObjectInput* object : activeObjects_) {
    if (!object->CanAcceptPanAt(position)) continue;
    object->TakePan(pan_);  // This changes the list.
    // The loop has to end here, as its iterator may not outlive the change to the list.
    return true;
  }
  return TheCamera().GetFrustum().Contains(position) && PickUpJelly(position);
}

bool WorldInputManager::PickUpJelly(Vector2 position) {
  JellyManager& jellies = Jellies::JellyManager();
  auto group = jellies.SingleJellyGroupControllerAtPosition(position, OnJellyGroupRelease, false);
  if (!group) return false;
  Jellies::Audio().PlayEffect(Jellies::Sounds().JellyGrab);
  Jellies::GuiManager().DrawItem->SetDrawCompoundType(group->Type());
  // One jelly is too heavy only where the settings let a finger carry no more than that. It is put back and lifted
  // again, and this time the child hears it come away.
  if (group->IsTooHeavy()) {
    jellies.DropJellyGroupControllerAtPosition(*group, group->Position(), JellyAnimationFlag::APPEAR_AS_MOVED, false,
                                               false);
    group = jellies.SingleJellyGroupControllerAtPosition(position, OnJellyGroupRelease, true);
    if (!group) return false;
  }
  // The pan is set before the group is moved into the manager, because the pointer is empty
  // afterwards.
  group->SetPan(pan_);
  Jellies::JellyGroupManager().AddJellyGroup(std::move(group));
  return true;
}

void WorldInputManager::CreateNewPan() {
  // The old gesture is retired and not released here, since its new owner goes on following the
  // finger through it. On the first call, from Setup, there is none.
  if (pan_) pan_->Retire();
  pan_ = receiver_->AddGesture<PanGesture>(WorldPointOf);
}

// An object under the finger goes before the platform noted at the press, and a jelly is woken
// only where there is neither. Time and place are noted even if nothing was there to wake, so the
// next quick tap can still count as the second.
void WorldInputManager::NormalTap() {
  if (IsDoubleTap(*pan_)) return DoubleTap();

  const Vector2 position = pan_->PullPanPositions();
  if (JObjectInput* object = ObjectAt(position))
    object->OnPrepareDelete();
  else if (pendingPanMovingPlatform_)
    pendingPanMovingPlatform_->RootObject()->GetMovingPlatform()->Delay();
  else
    WakeJelly(position);
  lastPanUpTime_ = Time::Now();
  lastPanUpPosition_ = pan_->PullRawPanPositions();
}

bool WorldInputManager::IsDoubleTap(const PanGesture& pan) const {
  // A tap let go at 3.0 seconds and a press at 3.4, 30 pixels away, make a double tap: 900 is
  // below 1600 and 0.4 below 0.52. The starting time of -1 keeps a first press at time 0 from
  // counting, as the gap is then 1.
  return LengthSquared(pan.PullRawPanStartPositions() - lastPanUpPosition_) < kDoubleTapPanSquareThreshold &&
         pan.TouchTime() - lastPanUpTime_ < kDoublePressTime;
}

// It deletes what the first tap woke, even if the second has slipped into the next cell.
void WorldInputManager::DoubleTap() {
  const Vector2 position = TheCamera().ScreenToWorld(lastPanUpPosition_);
  if (JObjectInput* object = ObjectAt(position))
    object->DeleteObject();
  else if (Jellies::JellyManager().CanRemoveAtPosition(position))
    Jellies::JellyManager().RemoveJellyAtPosition(position, JellyAnimationFlag::NONE, true);
  else
    return;
  // Only a deletion renews the time, and the position stays that of the first tap. A third quick
  // tap nearby therefore deletes again at the same spot, if something removable is there.
  lastPanUpTime_ = Time::Now();
}

}  // namespace kelmo
