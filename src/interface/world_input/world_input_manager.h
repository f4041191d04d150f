#pragma once

#include <optional>

#include "framework/lifecycle/master_behaviour.h"
#include "interface/touch/pan_gesture.h"
#include "interface/touch/touch_receiver.h"

namespace kelmo {

class JObjectInput;
class MovingObject;

enum class WorldInputMode { Normal, Draw, Delete, CharacterControl, OnlyPan };

// The point of the game world under a touch, for a gesture's position function.
Vector2 WorldPointOf(const TiTouch& touch);

// Decides what a touch on the world means. Empty space pans the camera and takes new things; jellies, objects and
// platforms are tapped, double-tapped away or picked up.
class WorldInputManager final : public SubComponent {
 public:
  void Setup() override;
  void Tick() override;

  WorldInputMode Mode() const { return mode_; }
  void SetMode(WorldInputMode mode);

  // The finger on the world that is not panning the camera, in world units. The tools follow it.
  const PanGesture& GetPan() const { return *pan_; }
  bool IsPlayerPanning() const { return cameraPan_->PullIsPanning(); }

  // An object takes touches while its view is loaded.
  void AddObject(JObjectInput& object);
  void RemoveObject(JObjectInput& object);

  bool ShouldReceiveCameraPanTouch(Vector2 screenPosition) const;

 private:
  void CameraPan();
  void CameraTap();
  void NormalTick();
  void NormalTap();
  bool IsDoubleTap(const PanGesture& pan) const;
  void DoubleTap();

  bool HandOverPan();
  bool PickUpJelly(Vector2 position);
  void CreateNewPan();
  void ResumeCameraPan();
  void ReleaseTouches();

  JObjectInput* ObjectAt(Vector2 position) const;

  std::optional<TouchReceiver> cameraReceiver_;
  std::optional<TouchReceiver> receiver_;
  std::shared_ptr<PanGesture> cameraPan_;
  std::shared_ptr<PanGesture> pan_;  // Replaced whenever it is handed over.
  std::vector<JObjectInput*> activeObjects_;
  Handle<MovingObject> pendingPanMovingPlatform_;  // The view of the platform under the current press.
  WorldInputMode mode_ = WorldInputMode::Normal;
  float lastPanUpTime_ = -1;
  Vector2 lastPanUpPosition_;     // Pixels.
  bool stopedCameraPan_ = false;  // The current camera press only stopped something, so it is no tap.
};

}  // namespace kelmo
