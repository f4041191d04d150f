/*
 * Raises one event when the Escape or menu key is released.
 */
#include "framework/settings/hardware_buttons.h"

#include "engine/input/input.h"

namespace kelmo {

void HardwareButtons::InstantiateFor(const SceneObject& root) {
  if (!root.Get<HardwareButtons>()) SceneObject::Create("HardwareButtons").Add<HardwareButtons>();
}

void HardwareButtons::Tick() {
  // Both checks run, so releasing both keys together raises two events, Back first.
  if (Input::GetKeyUp(Key::Escape)) OnHardwareButtonClick(HardwareButton::Back);
  if (Input::GetKeyUp(Key::Menu)) OnHardwareButtonClick(HardwareButton::Options);
}

}  // namespace kelmo
