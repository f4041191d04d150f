#pragma once

#include <vector>

#include "characters/objects/jobject_view.h"
#include "engine/math/curve.h"

namespace kelmo {

// A view that shows its object's saved switch, and eases from the one look to the other.
class ToggleObject : public JObjectView {
 protected:
  explicit ToggleObject(float startAmount = 0) : amount_(startAmount) {}

  void Tick() final;

 private:
  // 0 is off and 1 is on.
  virtual void Pose(float amount) = 0;
  virtual float EaseRate() const { return 10; }

  float amount_;
};

class LampObject final : public ToggleObject {
 public:
  SceneObject* Bulb = nullptr;
  SceneObject* Field = nullptr;  // The glow.

 private:
  void Pose(float amount) override;
};

class FlagObject final : public ToggleObject {
 public:
  FlagObject() : ToggleObject(1) {}

  SceneObject* Flag = nullptr;
  Curve FlagAnimCurve;  // How far below its drawn place the flag is.

 private:
  void Setup() override;
  void Pose(float amount) override;

  Vector3 flagRest_;
};

class FridgeObject final : public ToggleObject {
 public:
  SceneObject* Door = nullptr;
  SceneObject* FridgeLight = nullptr;
  Curve DoorOpenCurve;  // In quarter turns, here and below.

 private:
  void Pose(float amount) override;
};

class StoveObject final : public ToggleObject {
 public:
  SceneObject* Door = nullptr;
  Curve DoorOpenCurve;

 private:
  void Pose(float amount) override;
};

class TreasureChestObject final : public ToggleObject {
 public:
  SceneObject* Door = nullptr;
  Curve DoorOpenCurve;

 private:
  void Setup() override;
  void Pose(float amount) override;

  Vector3 doorRest_;
};

class TVObject final : public ToggleObject {
 public:
  SceneObject* TVScreen = nullptr;
  SceneObject* TVLight = nullptr;
  SceneObject* ButtonOn = nullptr;

 private:
  void Pose(float amount) override;
};

// Its signs make half a turn.
class SignPostObject final : public ToggleObject {
 public:
  std::vector<SceneObject*> FlipObjects;
  Vector3 FlipAxis = kUp;

 private:
  void Pose(float amount) override;
};

// Is mirrored while off.
class ToggleFlipObject final : public ToggleObject {
 public:
  ToggleFlipObject() : ToggleObject(0.5f) {}

  SceneObject* FlipObject = nullptr;
  Vector3 FlipAxis = kRight;

 private:
  void Pose(float amount) override;
};

class PropellerObject final : public ToggleObject {
 public:
  static constexpr float REVOLUTIONS_PER_SECOND = 3;

  SceneObject* Spinner = nullptr;
  Vector3 SpinDirection = kForward;
  ParticleSystem* BlowEffect = nullptr;

 private:
  void Pose(float amount) override;
  float EaseRate() const override { return 1; }

  float angle_ = 0;
};

}  // namespace kelmo
