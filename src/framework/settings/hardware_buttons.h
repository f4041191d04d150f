#pragma once

#include "engine/scene/event.h"
#include "framework/lifecycle/master_behaviour.h"

namespace kelmo {

// Turns the device's back and menu keys into one event.
class HardwareButtons final : public SingleMasterBehaviour<HardwareButtons> {
 public:
  enum class HardwareButton { Back, Options };

  // For a scene root's Init: makes one unless the root's object carries it.
  static void InstantiateFor(const SceneObject& root);

  Event<HardwareButton> OnHardwareButtonClick;

 private:
  void Tick() override;
};

}  // namespace kelmo
