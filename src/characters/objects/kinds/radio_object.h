#pragma once

#include "characters/objects/jobject_view.h"
#include "engine/math/curve.h"

namespace kelmo {

class RadioManager;

// Switches the music. The radios that can be seen together are on or off together.
class RadioObject final : public JObjectView {
 public:
  SceneObject* RadioAntennaLower = nullptr;
  SceneObject* RadioAntennaUpper = nullptr;
  Curve BounceCurve;  // How much it swells in the course of a bounce.

 private:
  void Setup() override;
  void Tick() override;
  void OnTap() override;
  void MagicTrigger() override;
  void OnUserCreated() override;
  void OnReleasedInWorld() override;
  void OnDeleteObject() override;

  Vector3 lowerRest_;
  Vector3 upperRest_;
  float antennaPos_ = 0;
};

}  // namespace kelmo
