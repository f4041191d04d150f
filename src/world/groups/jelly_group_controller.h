#pragma once

#include <memory>
#include <span>
#include <vector>

#include "characters/collision/compound_collider.h"
#include "engine/scene/handle.h"
#include "framework/values/compound_type.h"
#include "world/groups/jelly_group_release.h"
#include "world/groups/jelly_group_view.h"

namespace kelmo {

class JellyController;
class JellyEye;
class PanGesture;
class ParticleEffect;
class SASource;
struct LiftedWork;

// Jellies held by a finger, or waiting on the toolbar for one. A group that comes from the interface lives in the
// interface camera's space while the finger is over the interface, and in the game world otherwise.
// Make it with std::make_shared. It borrows its members and its eyes from the pools until Deinit.
class JellyGroupController final : public IColliderOwner, public std::enable_shared_from_this<JellyGroupController> {
 public:
  // Picked up in the world, with the lift that saves keep its jellies by until they land.
  JellyGroupController(std::vector<JellyController*> jellyControllers, JellyGroupRelease onRelease,
                       std::shared_ptr<const LiftedWork> lift = nullptr);
  JellyGroupController(JellyController* jellyController, JellyGroupRelease onRelease, bool draggedFromGui, float zGui);

  std::span<JellyController* const> JellyControllers() const { return jellyControllers_; }
  int Count() const { return static_cast<int>(jellyControllers_.size()); }
  CompoundType Type() const;
  bool IsTooHeavy() const;
  float Speed() const;
  ICollider& Collider() override { return collider_; }

  // Of the lower-left corner.
  Vector2 Position() const { return collider_.Position(); }
  Vector2 Size() const { return collider_.LocalBounds().Size(); }
  void SetPosition(Vector2 position) { collider_.SetPosition(position); }
  void SetPositionImmediate(Vector2 position);
  Vector2 TargetPosition() const { return targetPosition_; }
  void SetTargetPosition(Vector2 position);
  void SetGuiZ(float guiZ) { zGui_ = guiZ; }
  bool InGameCamera() const { return inGameCamera_; }
  void SetInGameCamera(bool inGameCamera);

  // The pan's positions must be in the game world.
  const std::shared_ptr<PanGesture>& Pan() const { return pan_; }
  void SetPan(std::shared_ptr<PanGesture> pan);
  void SetPanOffset(Vector2 panOffset) { panOffset_ = panOffset; }
  bool IsMoving() const { return pan_ != nullptr; }
  // Ends the drag, if there is one, as the finger lifting would.
  void LetGo();
  static bool IsPanOverToolbar(const PanGesture& pan);

  void AddSingleEye();
  void MoveJellyEyeFromGrid(JellyEye* eye);
  void SetEyeFingerPositionRealtiveToGroup(Vector2 fingerPosition);

  // An inactive group is neither updated nor drawn.
  void SetActive(bool active);
  void Update();
  void Render();
  void PrepareDrop();
  // Gives back all that was borrowed, and ends the lift. The group stays inactive for whoever still holds it.
  void Deinit();

  JellyGroupView View;
  float Scale = 1;
  bool CanPushCamera = true;

 private:
  Vector2 Center() const { return Position() + Size() / 2.f; }
  float GetZ() const;
  JellyEye& AddEye();
  Vector2 EyePositionAwayFromFinger() const;
  Vector3 RequestedGamePosition() const;
  void FollowFinger();
  bool ShouldIndicateMerge() const;
  void PlayMergeEffectAtPosition(Vector3 position);
  void StopMergeEffects();

  std::vector<JellyController*> jellyControllers_;
  CompoundCollider collider_;
  std::vector<JellyEye*> eyes_;
  JellyGroupRelease onRelease_;
  std::shared_ptr<const LiftedWork> lift_;
  std::shared_ptr<PanGesture> pan_;
  Vector2 panOffset_;
  Vector2 targetPosition_;
  float zGui_ = 0;
  bool draggedFromGui_ = false;
  bool inGameCamera_ = true;
  bool active_ = true;
  ParticleEffect* mergeEffect_ = nullptr;
  Handle<SASource> mergeEffectSoundSource_;
};

}  // namespace kelmo
