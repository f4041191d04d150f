#pragma once

#include <functional>

#include "interface/gui/buttons/base_button.h"

namespace kelmo {

// A button of the game screen that does whatever its builder binds to it.
class MethodCallButton final : public BaseButton {
 public:
  std::vector<std::function<void()>> MethodToCall;

  void PerformAction() override;

 private:
  void Setup() override;
};

}  // namespace kelmo
