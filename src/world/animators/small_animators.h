#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"

// Endless little motions that need no game logic.
namespace kelmo {

// Rocks its object about z, out of step with the others.
class BopAnimation final : public Component {
 public:
  float speed = 5;
  float bopAmount = 10;

 private:
  void OnStart() override;
  void OnUpdate() override;

  float timer_ = 0;
};

// Pulses its object's scale.
class ScaleAnimator final : public Component {
 public:
  float baseScale = 1;
  float scaleAmount = 0;
  float speed = 0;
  float timeOffset = 0;

 private:
  void OnUpdate() override;

  float timer_ = 0;
};

// Floats its object about the place where it started.
class WaveAnimator final : public Component {
 public:
  Vector3 waveAmount;
  float speed = 0;
  float timeOffset = 0;

 private:
  void OnStart() override;
  void OnUpdate() override;

  Vector3 orgPosition_;
  float timer_ = 0;
};

// Writes the frame rate into the numbered properties of its object's material, one after another, for a graph.
class VertGraphUpdater final : public Component {
 public:
  int graphPoints = 99;
  int updateFrame = 5;
  std::string_view arrayName = "_GraphArray";

 private:
  void OnUpdate() override;

  int graphIndex_ = 0;
  float frameTime_ = 0;
};

}  // namespace kelmo
