#pragma once

#include <vector>

#include "engine/math/math.h"

namespace kelmo {

class JellyEye;
class JellyManager;

// The eyes that open now and then on the jellies in view. They are borrowed from the pool until they fall asleep.
class RandomEyes {
 public:
  static constexpr int maxJellyEyes = 4;

  // Eyes open and close all through play, and opening one should cost a frame no allocation.
  RandomEyes() { eyes_.reserve(2 * maxJellyEyes); }

  void Update(const JellyManager& jellies);

  // A cell has at most one eye: adding another gives the first.
  JellyEye& AddEyeAtPosition(Vector2 position);
  JellyEye* EyeAtPosition(Vector2 position) const;
  // The caller takes over the loan.
  JellyEye* PickUpEyeAtPosition(Vector2 position);
  void RemoveAllEyes();

 private:
  void TryToOpenOne(const JellyManager& jellies);

  std::vector<JellyEye*> eyes_;
  float appearTimer_ = 0;
};

}  // namespace kelmo
