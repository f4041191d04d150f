#pragma once

#include "engine/scene/component.h"

namespace kelmo {

// Stops touch for as long as its object is active.
class DisableTouchSystemOnActivate final : public Component {
  void OnEnable() override;
  void OnDisable() override;
};

// Stops touch while a pointer is over a panel that reads the pointers by itself.
class UITouchDisabler final : public Component {
 public:
  // The panel's owner reports the pointer's comings and goings.
  void OnPointerEnter();
  void OnPointerExit();

 private:
  void OnDisable() override { OnPointerExit(); }

  bool pointerInside_ = false;
};

}  // namespace kelmo
