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

  // Without it the music fades out, whatever the radios do.
  void ForceMusic(bool enabled) { shouldFadeOutMusic_ = !enabled; }

  void Update();

 private:
  std::vector<Handle<RadioObject>> radios_;
  bool radioOnScreenIsPlaying_ = false;
  bool shouldFadeOutMusic_ = false;
};

}  // namespace kelmo
