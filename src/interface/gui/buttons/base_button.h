#pragma once

#include <optional>

#include "interface/layout/gui_positioner.h"
#include "interface/touch/touch_receiver.h"

namespace kelmo {

class SAEffect;
class SimplyAudio;

// An on-screen button: it grows under a finger, and acts when the finger lifts from it.
// An override of Init, Setup or Tick calls this class's first.
class BaseButton : public MasterBehaviour {
 public:
  Sphere sphere;                           // Relative to the button. Measured at set-up unless given.
  bool UseBoundsForCollisionTest = false;  // Its box takes the touches rather than its circle.
  GuiPositioner Positioner;
  const Camera* camera = nullptr;  // The one it is seen through; null for the main camera.
  TouchPriority touchPriority = TouchPriority::GUI;
  const SAEffect* onButtonPressedSound = nullptr;

  virtual void PerformAction() {}

 protected:
  void Init() override;
  void Setup() override;
  void Tick() override;

  // The current scene's audio service; null, with an error, in a scene that has none.
  static SimplyAudio* GetAudio();
  int PressedSoundPlayId() const { return onButtonPressedSoundPlayId_; }

 private:
  bool IsUnder(const TiTouch& touch) const;
  void PlayPressedSound();

  std::optional<TouchReceiver> touchReceiver_;
  std::shared_ptr<ButtonGesture> button_;
  Vector3 originalScale_{1};
  Vector3 previousScale_{1};  // Kept apart from the object's, to which a subclass may add a pulse.
  int onButtonPressedSoundPlayId_ = -1;
};

}  // namespace kelmo
