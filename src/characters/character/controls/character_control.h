#pragma once

#include <memory>
#include <optional>

#include "characters/character/character_action.h"
#include "framework/lifecycle/master_behaviour.h"
#include "interface/layout/screen_align.h"
#include "interface/touch/touch_receiver.h"

namespace kelmo {

class JCharacterController;
class PanGesture;

// A button that steers the selected character for as long as it is held. It takes touches by its HitShape, and
// waits off screen while nobody is selected.
class CharacterControl : public MasterBehaviour {
 public:
  bool Active() const { return active_; }
  void SetActive(bool active) { SetActiveImmediate(active, /*immediate=*/false); }
  void SetActiveImmediate(bool active, bool immediate);

  Handle<JCharacterController> CharacterController;

  // From the screen's edge, as ScreenAlign counts.
  float ActiveVerticalOffset = 0;
  float InactiveVerticalOffset = 0;
  SceneObject* NormalButton = nullptr;
  SceneObject* PressedButton = nullptr;

 protected:
  void ReleasePan();

  Vector3 targetPosition_;
  Quaternion targetRotation_;

 private:
  void Setup() override;
  void Tick() override;

  virtual void PlaceTarget(float offset) = 0;
  virtual void OnButtonDown() = 0;
  // `position` is where the button would be if it followed the finger.
  virtual void OnButtonHeld(Vector2 position, float touchTime) = 0;
  virtual void OnButtonUp() = 0;

  bool active_ = false;
  bool held_ = false;
  std::optional<TouchReceiver> touchReceiver_;
  std::shared_ptr<PanGesture> pan_;
};

// Walks left or right. It slides in from the side, so its two offsets are horizontal.
class CharacterDirectionControl final : public CharacterControl {
 public:
  CharacterActionType ActionType = CharacterActionType::None;
  float ActiveButtonRotation = 1;  // How fast it rocks.
  HorizontalAlignment Align = HorizontalAlignment::Left;
  float YOffset = 0;
  // Keeps clear of that side's unsafe area.
  bool forceLeft = false;
  bool forceRight = false;
  SceneObject* extraPlateForSafeArea = nullptr;  // Bridges the gap that this leaves.

 private:
  void PlaceTarget(float offset) override;
  void OnButtonDown() override;
  void OnButtonHeld(Vector2 position, float touchTime) override;
  void OnButtonUp() override;

  float clickTimer_ = 0;
};

// Jumps, swims, climbs or lets go, whichever the character can. The finger may slide it along the bottom edge.
class CharacterAbilityControl final : public CharacterControl {
 public:
  float MinX = -3;
  float MaxX = 3;
  bool forceUpForSafeArea = false;

 private:
  void PlaceTarget(float offset) override;
  void OnButtonDown() override;
  void OnButtonHeld(Vector2 position, float touchTime) override;
  void OnButtonUp() override;

  CharacterActionType selectedContextualAction_ = CharacterActionType::None;
};

}  // namespace kelmo
