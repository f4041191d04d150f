#pragma once

#include "interface/gui/buttons/base_button.h"

namespace kelmo {

// The way to the club's pages. It stays hidden.
class MyKelmoButton final : public BaseButton {
 public:
  void SetHidden(bool /*hidden*/, bool /*animated*/) { Object().SetActive(false); }
};

}  // namespace kelmo
