#pragma once

#include <optional>

#include "characters/objects/jobject_view.h"

namespace kelmo {

class MovingPlatform;
class Realm;

// A moving platform's view: its board, which is dragged to set the path, and the rail that shows the path.
class MovingObject final : public JObjectView {
 public:
  bool CanAcceptPlatformPan() const { return !platformPan_ && !Locked; }
  void TakePlatformPan(std::shared_ptr<PanGesture> pan);

  // False while the board is held, or is settling afterwards.
  bool ShouldMove() const { return !platformPan_ && !settling_; }
  // Puts the board at a point of the world.
  void SetPosition(Vector2 position);

  SceneObject* PlatformVisual = nullptr;
  // A weak device goes without these.
  SceneObject* EndPoint1 = nullptr;
  SceneObject* EndPoint2 = nullptr;
  SceneObject* EndPointLine = nullptr;  // One cell long, along x.
  SceneObject* PlatformTouchCircleActive = nullptr;
  SceneObject* ObjectTouchCircleActive = nullptr;

 private:
  struct Settling {
    Vector3 from;
    Vector3 to;
    float startTime = 0;
    float duration = 0;
  };

  void Setup() override;
  void Tick() override;
  void SetRootObject(std::shared_ptr<JellyObject> newRootObject) override;
  void OnCameraChanged() override;
  void OnRemovedFromWorld() override;
  void OnReleasedInWorld() override;
  void OnDeleteObject() override;

  MovingPlatform& Platform() const;
  void DragBoard();
  void ReleaseBoard();
  void StartLerpIntoPlace(const Vector3& target);
  void LerpIntoPlace();
  void PutBoardBack();
  Vector3 ToBoardSpace(Vector2 world) const;

  void ActivateInWorldComponents(bool active);
  void FitBoardToItsCamera();
  void UpdateEndPointPositions(Vector2 end);

  std::shared_ptr<PanGesture> platformPan_;
  std::optional<Settling> settling_;
  Realm* boardTakenFrom_ = nullptr;
  bool boardIsSmall_ = false;
};

}  // namespace kelmo
