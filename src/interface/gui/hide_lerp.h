#pragma once

#include "framework/lifecycle/master_behaviour.h"

namespace kelmo {

// Slides its owner between its place and a hiding place off the screen.
class HideLerp final : public SubComponent {
 public:
  Vector3 OriginalLocalPosition;
  Vector3 HiddenLocalPosition;

  // Takes the owner's present position as its place. An owner that is already meant to be hidden starts out so.
  void RestHere(const Vector3& hiddenOffset);

  void SetHidden(bool hidden, bool animated);
  Vector3 LocalPositionWhenHidden(bool hidden) const { return hidden ? HiddenLocalPosition : OriginalLocalPosition; }

  void Tick() override;

 private:
  bool hidden_ = false;
};

}  // namespace kelmo
