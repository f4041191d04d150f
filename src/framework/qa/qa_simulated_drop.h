#pragma once

#include "engine/math/curve.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace kelmo {

class JellyItem;

// A stress test: scripted fingers drag jellies off the toolbar, several at a time, while the camera sweeps the whole
// world in columns. Real fingers do not reach the game meanwhile.
class QASimulatedDrop final : public Component {
 public:
  void ToggleDropping();

  Curve XDropCurve;
  Curve YDropCurve;
  std::vector<const JellyItem*> JellyItems;
  int MinTouchCount = 3;
  int MaxTouchCount = 5;
  float MinDragDuration = 0.5f;
  float MaxDragDuration = 1;
  float MinTouchDelay = 0;
  float MaxTouchDelay = 0.5f;

 private:
  void OnWake() override;
  void OnUpdate() override;
  Vector2 NextStep();
  // Answers how long its longest drag takes.
  float MakeBatch() const;

  float timeLeftUntilPlacementComplete_ = 0;
  Vector2 worldPlacement_;
  float moveXDirection_ = 1;
  float moveYDirection_ = 1;
};

}  // namespace kelmo
