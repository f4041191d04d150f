#pragma once

#include "interface/tools/delete_monster_animation_player.h"
#include "interface/tools/tool_item.h"

namespace kelmo {

class SASource;

enum class DeleteItemState {
  Normal,      // At home in the toolbar.
  Move,        // Flying fast to its first target.
  MoveDelete,  // Following the finger and biting.
  Warp,        // Shrinking away where it is and popping up somewhere else.
};

// The monster that flies after the finger and eats whatever it reaches. Its head is drawn by the interface camera.
class DeleteItem final : public ToolItem {
 public:
  SceneObject* HeadTransform = nullptr;
  SceneObject* Frame = nullptr;  // The plate, which stays when the head flies off.
  DeleteMonsterAnimationPlayer DeleteMonster;

  DeleteItemState State() const { return state_; }

  void SetSelected(bool selected) override;
  kelmo::Bounds Bounds() const override;

 private:
  struct Warp {
    Vector3 localPosition;
    float startTime = 0;
    float startScale = 1;
    float outDuration = 0;
    DeleteItemState nextState = DeleteItemState::Normal;
  };

  void Init() override;
  void Setup() override;
  void Tick() override;

  void ProcessPress(Vector2 position, StrokeOrigin origin) override;
  void ProcessPan(Vector2 position) override;
  void OnWorldRelease() override;
  const SAEffect* ButtonSound() const override;

  void UpdateNormal();
  void UpdateMove();
  void Fly();
  bool StopMoving();
  void AngleBasedOnMovement(Vector2 diff);

  void WarpMove(Vector2 cellCenter);
  void WarpHome();
  void WarpToLocalPosition(const Vector3& position, float outDuration, DeleteItemState nextState);
  void UpdateWarp();
  bool IsWarping() const;
  bool IsWarpingOut() const;

  bool TryDeleteStuff();
  bool IsVisibleFromGameCamera() const;

  DeleteItemState state_ = DeleteItemState::Normal;
  Warp warp_;
  Vector3 originalLocalPosition_;
  Quaternion originalRotation_;
  Vector2 worldPosition_;  // Where it eats, in the game world.
  Vector2 targetWorldPosition_;
  Quaternion targetRotation_;
  float targetScale_ = 1;
  float lastDeleteTime_ = 0;
  float lastMoveTime_ = 0;
  bool hasLeftGui_ = false;
  Handle<SASource> moveSoundSource_;
};

}  // namespace kelmo
