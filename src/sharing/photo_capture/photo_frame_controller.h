#pragma once

#include "framework/lifecycle/master_behaviour.h"

namespace kelmo {

// The frame round the screen in the photo modes.
class PhotoFrameController final : public MasterBehaviour {
 public:
  void Show() { hidden_ = false; }
  void Hide() { hidden_ = true; }
  bool IsHidden() const { return hidden_; }

 private:
  bool hidden_ = true;
};

}  // namespace kelmo
