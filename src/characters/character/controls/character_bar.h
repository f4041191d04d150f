#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "characters/character/jcharacter_id.h"
#include "engine/math/bounds.h"
#include "interface/gui/buttons/base_button.h"

namespace kelmo {

class PassthroughGesture;

// Slides an object up or down between two heights, after a delay.
class DelayedSlide {
 public:
  void SetActive(bool active, float delay);
  void JumpTo(SceneObject& object, bool active);
  // True in the frame in which the delay has run out and the slide sets off.
  bool Update(SceneObject& object, float rate);
  bool IsActive() const { return active_; }

  // Local y.
  float ActiveVerticalOffset = 0;
  float InactiveVerticalOffset = 0;

 private:
  bool wanted_ = false;
  bool active_ = false;
  bool following_ = true;  // The height already follows the last SetActive.
  float delay_ = 0;
};

// A character's portrait. It selects the character, and goes to the other realm if that is where it is.
class CharacterBarButton final : public MasterBehaviour {
 public:
  JCharacterId Chracter = JCharacterId::NONE;
  DelayedSlide Slide;

 private:
  void Setup() override;
  void Tick() override;
  void Select() const;

  Sphere sphere_;
  std::optional<TouchReceiver> touchReceiver_;
  std::shared_ptr<ButtonGesture> button_;
};

// Opens the bar, and makes way for it.
class CharacterBarToggleButton final : public BaseButton {
 public:
  void PerformAction() override;

  DelayedSlide Slide;

 private:
  void LateSetup() override;
  void Tick() override;
};

// The row of portraits at the top of the screen. A press anywhere else closes it.
class CharacterBar final : public MasterBehaviour {
 public:
  bool IsActive() const { return active_; }
  void SetActive(bool active);
  // Out of the open inventory's way, and back.
  void Shift(bool left);
  void SetHidden(bool hidden, bool animated);

  std::vector<CharacterBarButton*> BarButtons;
  CharacterBarToggleButton* ToggleButton = nullptr;
  GuiPositioner Positioner;
  float HideOffsetY = 4;
  float ShiftOffsetX = -1.2f;

 private:
  void Init() override;
  void Setup() override;
  void LateSetup() override;
  void Tick() override;
  void ActivateCharacterBarButtons(bool active) const;
  Bounds BarButtonsBounds() const;

  bool active_ = false;
  std::optional<TouchReceiver> touchReceiver_;
  std::shared_ptr<PassthroughGesture> outsidePress_;
  // The offset is kept apart, as the bar may be told to hide before it knows where it rests.
  std::optional<Vector3> originalPosition_;
  Vector3 targetOffset_;
};

}  // namespace kelmo
