#pragma once

#include <optional>

#include "interface/gui/hide_lerp.h"
#include "interface/touch/pan_gesture.h"
#include "interface/touch/touch_receiver.h"

namespace kelmo {

class SASource;

// A trackball for the camera. It rolls along whenever the camera moves, whoever moves it.
class GuiScrollBall final : public MasterBehaviour {
 public:
  kelmo::HideLerp HideLerp;
  SceneObject* ballTransform = nullptr;
  SceneObject* inactiveOutline = nullptr;
  SceneObject* activeOutline = nullptr;
  float scrollMultiplier = 3;
  float downScrollMultiplier = 1;  // There is little room to drag downwards.
  float MaxScale = 2;
  bool WorldInputSteered = false;  // A finger on the world is moving the camera.

  // The camera reports its speed here every frame.
  void UpdateRotationSpeedWithWorldDiff(Vector2 diff);

  void SetScale(float scale);
  // Becoming active drops the fingers that were on it.
  void SetActive(bool active);
  void ReleaseAllTouches();

  bool HasActivePan() const { return !pans_.empty(); }
  bool IsInUse() const { return !WorldInputSteered && HasActivePan(); }

  // A square over the middle of the ball, where it was when this was first asked.
  const Rect& GetHitBounds();

 private:
  void Init() override;
  void Setup() override;
  void Tick() override;

  std::shared_ptr<PanGesture> CreatePanGesture();
  const PanGesture& GetActivePan() const { return *pans_.back(); }
  void TakeNewFinger();
  void SetHighlighted(bool highlighted) const;
  void Drag(const PanGesture& pan);
  void Coast();
  void Roll();
  bool IsSpinning() const;

  std::optional<Rect> bounds_;
  Sphere sphere_;
  std::optional<TouchReceiver> receiver_;
  std::shared_ptr<PanGesture> pendingPan_;         // Waits for the next finger.
  std::vector<std::shared_ptr<PanGesture>> pans_;  // Oldest first; the newest finger drives.
  Vector2 rotationSpeed_;                          // World units a frame.
  Handle<SASource> moveSoundSource_;
  Handle<SASource> brakeSoundSource_;
  bool lastMoveWasManual_ = false;
};

}  // namespace kelmo
