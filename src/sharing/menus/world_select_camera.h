#pragma once

#include "engine/math/curve.h"
#include "engine/math/math.h"
#include "framework/lifecycle/master_behaviour.h"

namespace kelmo {

// Carries the menus' camera from one view to the other, with a hop.
class WorldSelectCamera final : public SingleMasterBehaviour<WorldSelectCamera> {
 public:
  Curve MoveCurve;  // Both run over 0..1. This one may overshoot.
  Curve JumpCurve;
  float moveDuration = 0.82f;

  // Answers how long it will take.
  float MoveToTarget(const SceneObject& target);
  void FastMoveToTarget(const SceneObject& target);

 private:
  Vector3 PlaceBefore(const SceneObject& target) const;
  Routine Move(Vector3 end);
};

}  // namespace kelmo
