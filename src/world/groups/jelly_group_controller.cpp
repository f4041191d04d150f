/*
 * Carries a group of jellies from the moment a finger takes it until it is dropped. SetPan ties it
 * to the finger and records their offset, Update turns the finger's position into a target, and
 * Render eases the group towards that target and draws it with its eyes. Letting go only calls the
 * release callback; PrepareDrop and Deinit are for the one who handles the drop. The position is
 * kept in the collider, and inGameCamera_ tells which camera's space it is measured in.
 */
#include "world/groups/jelly_group_controller.h"

#include "engine/graphics/camera.h"
#include "engine/math/random.h"
#include "engine/scene/time.h"
#include "framework/pools/object_pool.h"
#include "framework/settings/settings_hub.h"
#include "framework/values/rect_extensions.h"
#include "interface/gui/gui_manager.h"
#include "interface/inventory/inventory_manager.h"
#include "interface/touch/pan_gesture.h"
#include "interface/tutorial/tutorial_manager.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/simply_audio.h"
#include "world/camera/game_camera.h"
#include "world/effects/jelly_eye.h"
#include "world/effects/particle_effect.h"
#include "world/jellies.h"
#include "world/jelly/jelly_controller.h"
#include "world/jelly/jelly_manager.h"
#include "world/rendering/render_layer.h"

namespace kelmo {
namespace {

constexpr Vector2 kHalfCell(SettingsHub::HalfGridSize);
constexpr float kEyeLead = 0.1f;

// The corners span one cell less than the jellies fill, hence the added 1: members at (3, 5) and
// (4, 5) give a size of (1, 0), a matrix of 2 by 1 and the cells (0, 0) and (1, 0). The list must
// not be empty, as its first member starts the rectangle.
JellyMatrix MatrixOf(std::span<JellyController* const> members) {
  Rect corners = Rect::At(members.front()->Position(), {});
  for (const JellyController* member : members) corners = RectExtensions::Encapsulate(corners, member->Position());

  JellyMatrix matrix(Vector2i(corners.Size() + 1.f));
  for (const JellyController* member : members) {
    const Vector2i cell(member->Position() - corners.Min());
    matrix.SetJelly(cell.X, cell.Y, member->Jelly);
  }
  return matrix;
}

Vector2 FingerInGui(const PanGesture& pan) {
  return Jellies::GuiManager().Camera().ScreenToWorld(pan.PullRawPanPositions());
}

}  // namespace

// The members are set up in the order of their declaration, and this relies on it: View reads the
// list before it is moved away, the collider is built from the stored list, and Position() asks
// the collider.
JellyGroupController::JellyGroupController(std::vector<JellyController*> jellyControllers, JellyGroupRelease onRelease,
                                           std::shared_ptr<const LiftedWork> lift)
    : View(MatrixOf(jellyControllers)),
      jellyControllers_(std::move(jellyControllers)),
      collider_(*this, std::vector<IColliderOwner*>(jellyControllers_.begin(), jellyControllers_.end())),
      onRelease_(std::move(onRelease)),
      lift_(std::move(lift)),
      targetPosition_(Position()) {
  // Deinit takes this back.
  ++RenderLayerManager::JellyLayer.Counter;
}

JellyGroupController::JellyGroupController(JellyController* jellyController, JellyGroupRelease onRelease,
                                           bool draggedFromGui, float zGui)
    : JellyGroupController(std::vector{jellyController}, std::move(onRelease)) {
  zGui_ = zGui;
  draggedFromGui_ = draggedFromGui;
  inGameCamera_ = !draggedFromGui;
}

CompoundType JellyGroupController::Type() const {
  return jellyControllers_.empty() ? CompoundType::None : jellyControllers_.front()->Jelly.CompoundType;
}

bool JellyGroupController::IsTooHeavy() const { return Count() >= Jellies::Settings().MaxMovableJellyCount; }

// The share of the remaining way that Render covers per second. A group of half the largest count
// gets 4. The casts keep the division from being done in whole numbers, which would give 0 for any
// smaller group.
float JellyGroupController::Speed() const {
  constexpr float kWeightless = 6;
  constexpr float kHeaviest = 2;
  return Lerp(kWeightless, kHeaviest,
              static_cast<float>(Count()) / static_cast<float>(Jellies::Settings().MaxMovableJellyCount));
}

// The eyes come along at once and look at where they now are, which is no finger to wake up for: a group that
// slides into its cell after a drop keeps the eyes that the drop sent to sleep shut.
void JellyGroupController::SetPositionImmediate(Vector2 position) {
  SetPosition(position);
  for (JellyEye* eye : eyes_) eye->SetParentPosition({Center(), eye->ParentPosition().z});
  // Without this, Render would ease the group back to its old target.
  SetTargetPosition(position);
  View.LastPos = position;
}

void JellyGroupController::SetTargetPosition(Vector2 position) {
  targetPosition_ = position;
  SetEyeFingerPositionRealtiveToGroup(position);
}

// It keeps its place and its size on the screen; the size then eases to what is right for the new camera.
void JellyGroupController::SetInGameCamera(bool inGameCamera) {
  // FollowFinger asks at each update, so an unchanged camera must cost nothing and leave the
  // position alone.
  if (!draggedFromGui_ || inGameCamera == inGameCamera_) return;
  inGameCamera_ = inGameCamera;
  const GameCamera& camera = *GameCamera::Instance();
  SetPositionImmediate(inGameCamera ? camera.PositionFromGuiCamera(Position())
                                    : Vector2(camera.PositionToGuiCamera(Position())));
  // At a zoom level of 2 the group enters the world at scale 2 and returns to the interface at
  // 0.5. The group manager eases either one back to 1.
  Scale = inGameCamera ? camera.ZoomLevel() : 1 / camera.ZoomLevel();
}

void JellyGroupController::SetPan(std::shared_ptr<PanGesture> pan) {
  pan_ = std::move(pan);
  CanPushCamera = false;
  if (!pan_) return;

  if (Type().FilledCount() > 1) Jellies::InventoryManager().AddItem(Type());
  Jellies::TutorialManager().SetInteractedWithJelly();
  const GameCamera& camera = *GameCamera::Instance();
  const Vector2 finger = pan_->PullPanStartPositions();
  // The offset is stored for a group at scale 1, so the same value serves in both spaces. From the
  // interface, a distance of 3 in the world at a zoom level of 2 becomes 1.5.
  panOffset_ =
      inGameCamera_ ? Position() - finger : (camera.PositionFromGuiCamera(Position()) - finger) / camera.ZoomLevel();
  if (eyes_.empty()) AddEye().LocalPosition = {EyePositionAwayFromFinger(), 0};
}

bool JellyGroupController::IsPanOverToolbar(const PanGesture& pan) {
  return Jellies::GuiManager().IsPositionInGui(FingerInGui(pan));
}

JellyEye& JellyGroupController::AddEye() {
  JellyEye& eye = *eyes_.emplace_back(Jellies::ObjectPool().AcquireJellyEye());
  eye.SetParentPosition({Center(), 0});
  return eye;
}

void JellyGroupController::AddSingleEye() { AddEye(); }

void JellyGroupController::MoveJellyEyeFromGrid(JellyEye* eye) {
  if (!eye) return;
  // This must come before the parent position changes, since it reads the old one, the corner of
  // the eye's cell. The eye then stays over the same jelly.
  eye->LocalPosition = {Vector2(eye->ParentPosition()) + kHalfCell - Center(), 0};
  eye->SetParentPosition({Center(), 0});
  eyes_.push_back(eye);
}

// From the group's centre.
Vector2 JellyGroupController::EyePositionAwayFromFinger() const {
  // The negated offset is the finger as seen from the group's corner: a corner at (4, 4) and a
  // finger at (5.5, 4.5) give (1.5, 0.5). Only the jelly found there is taken out, so a group of
  // two or more has another to pick from. A single jelly has its eye in the centre.
  if (Count() < 2) return {};
  std::vector<JellyController*> uncovered = jellyControllers_;
  std::erase(uncovered, collider_.ColliderOwnerAtLocalPosition(-panOffset_));
  return Random::Pick(uncovered)->Position() + kHalfCell - Center();
}

void JellyGroupController::SetEyeFingerPositionRealtiveToGroup(Vector2 fingerPosition) {
  // The position given is for the group's corner. Half the size and the eye's own place are added,
  // so that each eye looks at where it is itself heading and the eyes stay parallel.
  for (JellyEye* eye : eyes_) eye->SetFingerPosition(fingerPosition + Vector2(eye->LocalPosition) + Size() / 2.f);
}

void JellyGroupController::SetActive(bool active) {
  active_ = active;
  for (JellyEye* eye : eyes_) eye->SetActive(active);
}

void JellyGroupController::Update() {
  if (!active_ || !pan_) return;
  if (pan_->PullIsPanning()) FollowFinger();

  if (ShouldIndicateMerge())
    PlayMergeEffectAtPosition({jellyControllers_.front()->Position() + kHalfCell, -1});
  else
    StopMergeEffects();

  // A cancelled touch lets go just as a lifted finger does. This comes last because the callback
  // may drop the group and give back the members that the steps above read.
  if (pan_->PullReleased() || pan_->PullCancel()) LetGo();
}

void JellyGroupController::LetGo() {
  // After PrepareDrop there is no callback left, so letting go again does nothing.
  if (!pan_ || !onRelease_) return;
  const JellyGroupRelease onRelease = onRelease_;  // A drop clears it while it runs.
  onRelease(*this, RequestedGamePosition());
}

// The centre of the corner cell, so that the cell under it is the nearest one.
Vector3 JellyGroupController::RequestedGamePosition() const {
  return CollisionSystem::PositionConstrainedToWorldBounds({panOffset_ + pan_->PullPanPositions() + kHalfCell, 0});
}

void JellyGroupController::FollowFinger() {
  // The camera is settled first, because the target below has to be in its space. A group picked
  // up in the world never changes over.
  if (draggedFromGui_) SetInGameCamera(!IsPanOverToolbar(*pan_));
  if (!inGameCamera_) {
    SetTargetPosition(FingerInGui(*pan_) + panOffset_);
    return;
  }
  // In the world the target jumps from cell to cell and Render smooths the steps. Over the
  // interface it follows the finger freely.
  SetTargetPosition(GridUtils::PositionToGridPosition(RequestedGamePosition()));

  // A drag that starts at the edge, as one from the toolbar does, has to leave the edge before it pushes.
  GameCamera& camera = *GameCamera::Instance();
  if (!camera.IsWithinAutoPanAreaWithMargin(pan_->PullPanPositions())) CanPushCamera = true;
  if (CanPushCamera) camera.PushFor(pan_->PullPanPositions());
}

// The first member stands for the whole group. It is tested where the group is now, which may
// still be on the way to the target.
bool JellyGroupController::ShouldIndicateMerge() const {
  if (!inGameCamera_ || jellyControllers_.empty()) return false;
  const JellyController& member = *jellyControllers_.front();
  const std::optional<Jelly> below = Jellies::JellyManager().JellyAtPosition(member.Position() + kHalfCell);
  return below && member.Jelly.TypeAfterMergeWithJelly(*below) != member.Jelly.CompoundType;
}

void JellyGroupController::PlayMergeEffectAtPosition(Vector3 position) {
  mergeEffectSoundSource_ = Jellies::Audio().PlayLoop(Jellies::Sounds().WaitingForMerge, mergeEffectSoundSource_);
  // This runs at each update while a merge is possible, so an effect that is already there is only
  // moved. Firing it again would restart it.
  if (mergeEffect_) {
    mergeEffect_->SetPosition(position);
    return;
  }
  mergeEffect_ = Jellies::ObjectPool().AcquireMergeIndication();
  mergeEffect_->Fire(position);
}

void JellyGroupController::StopMergeEffects() {
  if (!mergeEffect_) return;
  mergeEffect_->Stop();
  Jellies::ObjectPool().ReleaseMergeIndication(std::exchange(mergeEffect_, nullptr));
}

// Each carried group takes a depth of its own, in front of the world.
float JellyGroupController::GetZ() const {
  return pan_ ? RenderLayer::MovingJellyStart - 10 * RenderLayerManager::JellyLayer.GetZOffset() : zGui_;
}

void JellyGroupController::Render() {
  if (!active_) return;
  const Layer layer = inGameCamera_ ? Layer::Default : Layer::UI;
  // At 60 frames per second and a speed of 6, a frame covers a tenth of the way that is left.
  SetPosition(Lerp(Position(), targetPosition_, Time::Delta() * Speed()));
  const float z = GetZ();
  View.Render({Position(), z}, Scale, layer);

  for (JellyEye* eye : eyes_) {
    eye->SetParentPosition({Center(), z - kEyeLead});
    eye->SetLayer(layer);
    eye->Object().SetLocalScale(Scale);
    // View.Render has just worked out this frame's stretch, so the eyes are handled after it and
    // deform along with the body.
    eye->DeformScale = View.DeformScale();
  }
}

void JellyGroupController::PrepareDrop() {
  onRelease_ = nullptr;
  for (JellyEye* eye : eyes_) eye->SetCurrentState(JellyEye::State::FallingAsleep);
  StopMergeEffects();
}

void JellyGroupController::Deinit() {
  // An empty list marks a group that has been given back already. A second call must not lower the
  // layer counter again.
  if (jellyControllers_.empty()) return;
  active_ = false;
  StopMergeEffects();
  for (JellyEye* eye : std::exchange(eyes_, {})) Jellies::ObjectPool().ReleaseJellyEye(eye);
  Jellies::ObjectPool().ReleaseJellyControllers(std::exchange(jellyControllers_, {}));
  lift_.reset();
  --RenderLayerManager::JellyLayer.Counter;
  View.Reset();
}

}  // namespace kelmo
