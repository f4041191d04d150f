/*
 * Calls the bound functions in the order they were added; with none bound, a click does nothing
 * more.
 */
#include "interface/gui/buttons/method_call_button.h"

#include "interface/gui/gui_manager.h"
#include "world/jellies.h"

namespace kelmo {

void MethodCallButton::Setup() {
  BaseButton::Setup();
  camera = &Jellies::GuiManager().Camera();
}

void MethodCallButton::PerformAction() {
  for (const auto& method : MethodToCall) method();
}

}  // namespace kelmo
