#pragma once

#include "framework/lifecycle/master_behaviour.h"

namespace kelmo {

// Frames a part of the world and takes its picture.
class PhotoCaptureController final : public MasterBehaviour {
 public:
  void Show() {}
  void Hide() {}
  // A photo is being taken or shown, so the mode must not change.
  bool IsBusy() const { return false; }

  void OnCapture() {}
  void OnPostRender() {}
};

}  // namespace kelmo
