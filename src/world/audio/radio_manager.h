#pragma once

#include <vector>

#include "engine/scene/handle.h"

namespace kelmo {

class RadioObject;

// Lets a realm's radios switch the music: it fades out while radios are in view and all of them are off.
class RadioManager {
 public:
  void AddRadio(RadioObject& radio);
  void RemoveRadio(RadioObject& radio);
  void ClearAllRadios() { radios_.clear(); }

  bool RadioOnScreenIsPlaying() const { return radioOnScreenIsPlaying_; }

  // Marks no section for saving.
  void SetAllRadiosInView(bool active);

  void Update();

 private:
  std::vector<Handle<RadioObject>> radios_;
  bool radioOnScreenIsPlaying_ = false;
};

}  // namespace kelmo
