#include "characters/objects/moving_object.h"

#include "characters/collision/collision_system.h"
#include "characters/objects/jelly_object.h"
#include "characters/objects/moving_platform.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/time.h"
#include "framework/values/grid_utils.h"
#include "interface/touch/pan_gesture.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/simply_audio.h"
#include "world/jellies.h"
#include "world/model/realm.h"
#include "world/rendering/mesh_hub.h"
#include "world/rendering/render_layer.h"

namespace kelmo {
namespace {

constexpr float kFollowRate = 5;
constexpr float kSettleSecondsPerCell = 0.2f;
constexpr float kShortestSettle = 0.1f;
constexpr float kEndPointWidth = 0.25f;
// Over the interface the board is this much of its length, and is raised to lie on top of its gear.
constexpr float kSmallBoard = 0.6f;
constexpr float kSmallBoardRise = 0.35f;

// Beyond its reach the board follows the finger only a tenth as far.
Vector2 Overshoot(Vector2 fromPivot) {
  const Vector2 reach(MovingPlatform::kMaxReach);
  return Lerp(glm::clamp(fromPivot, -reach, reach), fromPivot, 0.1f);
}

// How far in front of the jellies a board lies. Each call takes a new depth, so that boards never fight.
float CalculateZOffset() { return RenderLayerManager::MovingPlatformLayer.GetZOffset() + 1; }

void Show(SceneObject* part, bool shown) {
  if (part) part->SetActive(shown);
}

}  // namespace

MovingPlatform& MovingObject::Platform() const { return *RootObject()->GetMovingPlatform(); }

void MovingObject::Setup() {
  if (!DevicePerformanceExtensions::IsAtMostSemiLowEnd(Jellies::DevicePerformance())) return;
  for (SceneObject** part :
       {&EndPoint1, &EndPoint2, &EndPointLine, &PlatformTouchCircleActive, &ObjectTouchCircleActive}) {
    if (*part) std::exchange(*part, nullptr)->Destroy();
  }
}

void MovingObject::SetRootObject(std::shared_ptr<JellyObject> newRootObject) {
  JObjectView::SetRootObject(std::move(newRootObject));
  ActivateInWorldComponents(!RootObject()->DraggedFromGui);
  if (RootObject()->DraggedFromGui) {
    FitBoardToItsCamera();
    return;
  }
  UpdateEndPointPositions(Platform().PositionAtProgress(0));
  SetPosition(Platform().PositionAtSyncProgress());
}

void MovingObject::OnCameraChanged() {
  JObjectView::OnCameraChanged();
  FitBoardToItsCamera();
}

// At its full two cells the board would reach out of the toy box's disc, so over the interface it is shown small.
// Only an object on its way out of the inventory crosses between the two, and until it is let go in the world its
// board lies where the model puts it.
void MovingObject::FitBoardToItsCamera() {
  const bool small = !InGameCamera();
  if (small == boardIsSmall_) return;
  boardIsSmall_ = small;
  const float rise = small ? kSmallBoardRise : -kSmallBoardRise;
  PlatformVisual->SetLocalScale(small ? kSmallBoard : 1.f);
  PlatformVisual->SetLocalPosition(PlatformVisual->LocalPosition() + rise * kUp);
}

void MovingObject::OnRemovedFromWorld() { Show(ObjectTouchCircleActive, true); }

void MovingObject::OnReleasedInWorld() {
  Show(ObjectTouchCircleActive, false);
  if (!RootObject()->DraggedFromGui) return;

  // The board sets off from where it was carried: the middle of its path. The parts are placed in the world's
  // units, so the view must have its full size first.
  constexpr float kMiddle = 0.25f;
  SetScale(1);
  UpdateToPositionBasedOnScale(RootObject()->Collider().Position());
  Platform().UpdateTimeslotForProgress(kMiddle);
  Platform().HardSetPositionToProgress(kMiddle);
  ActivateInWorldComponents(true);
  UpdateEndPointPositions(Platform().PositionAtProgress(0));
}

void MovingObject::OnDeleteObject() {
  Platform().StopSyncing();
  PutBoardBack();
}

void MovingObject::SetPosition(Vector2 position) { PlatformVisual->SetPosition({position, -CalculateZOffset()}); }

void MovingObject::TakePlatformPan(std::shared_ptr<PanGesture> pan) {
  Jellies::Audio().PlayEffect(Jellies::Sounds().PickUpMovingPlatform);
  Show(PlatformTouchCircleActive, true);
  platformPan_ = std::move(pan);
  boardTakenFrom_ = &Jellies::CurrentRealm();
  Platform().RemoveCollider(*boardTakenFrom_);
}

void MovingObject::Tick() {
  JObjectView::Tick();
  if (settling_) LerpIntoPlace();
  if (!platformPan_) return;
  if (platformPan_->PullIsPanning()) DragBoard();
  if (platformPan_->PullReleased() || platformPan_->PullCancel()) ReleaseBoard();
}

Vector3 MovingObject::ToBoardSpace(Vector2 world) const {
  return {Vector2(PlatformVisual->Parent()->InverseTransformPoint({world, 0})), CalculateZOffset()};
}

void MovingObject::DragBoard() {
  const Vector2 cell = GridUtils::PositionToGridPosition(platformPan_->PullPanPositions());
  const Vector3 wanted = ToBoardSpace(cell + Vector2(0.5f, 0));
  const Vector3 target(Overshoot(wanted), wanted.z);
  PlatformVisual->SetLocalPosition(Lerp(PlatformVisual->LocalPosition(), target, Time::Delta() * kFollowRate));
  UpdateEndPointPositions(PlatformVisual->Parent()->TransformPoint(target));
}

void MovingObject::ReleaseBoard() {
  Platform().UpdateNewExtremePoint(GridUtils::PositionToCenterGridPosition(platformPan_->PullPanPositions()));
  platformPan_.reset();

  StartLerpIntoPlace(ToBoardSpace(Platform().PositionAtSyncProgress()));

  Show(PlatformTouchCircleActive, false);
  UpdateEndPointPositions(Platform().PositionAtProgress(0));
  Jellies::Audio().PlayEffect(Jellies::Sounds().PlaceMovingPlatform);
}

void MovingObject::StartLerpIntoPlace(const Vector3& target) {
  const Vector3 from = PlatformVisual->LocalPosition();
  const float duration = std::max(glm::distance(from, target) * kSettleSecondsPerCell, kShortestSettle);
  settling_ = {from, target, Time::Now(), duration};
  Locked = true;
}

void MovingObject::LerpIntoPlace() {
  const float t = (Time::Now() - settling_->startTime) / settling_->duration;
  if (t < 1) {
    PlatformVisual->SetLocalPosition(
        Lerp(settling_->from, settling_->to, Jellies::Meshes().JellySnapCurve.Evaluate(t)));
    return;
  }
  PutBoardBack();
  settling_.reset();
  Locked = false;
}

// Not if the object has been deleted or picked up meanwhile: putting it down brings its board back anyway.
void MovingObject::PutBoardBack() {
  Realm* realm = std::exchange(boardTakenFrom_, nullptr);
  if (realm && realm->CollisionSystem().ContainsObjectCollider(RootObject()->Collider()))
    Platform().AddCollider(*realm);
}

void MovingObject::ActivateInWorldComponents(bool active) {
  for (SceneObject* part : {EndPoint1, EndPoint2, EndPointLine}) Show(part, active);
}

void MovingObject::UpdateEndPointPositions(Vector2 end) {
  if (!EndPointLine) return;
  const Vector2 middle = RootObject()->Collider().Bounds().Center();
  const Vector2 reach = end - RootObject()->Collider().Position() - Vector2(0.5f, 0);
  const float depth = EndPoint1->Position().z;
  EndPoint1->SetPosition({middle + reach, depth});
  EndPoint2->SetPosition({middle - reach, depth});

  // The view is turned to face the camera, so its own x runs to the left.
  const float length = std::max(2 * glm::length(reach) - kEndPointWidth, 0.f);
  EndPointLine->SetLocalEuler({0, 0, glm::degrees(std::atan2(reach.y, -reach.x))});
  EndPointLine->SetLocalScale({length, 1, 1});
}

}  // namespace kelmo
