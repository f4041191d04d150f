#pragma once

#include <optional>

#include "characters/objects/jobject_view.h"
#include "engine/math/curve.h"

namespace kelmo {

// A view with a part that rattles for a while after a tap or magic.
class WobbleObject : public JObjectView {
 public:
  virtual void Anim();

 protected:
  explicit WobbleObject(float duration = 1) : duration_(duration) {}

  // From 1 at the trigger to 0 when the time is up.
  float TimeLeft() const;

 private:
  void OnTap() final;
  void MagicTrigger() final;
  void Tick() final;
  // The strength eases to 1 while there is time left, and then back to 0.
  virtual void Pose(float strength) = 0;

  float duration_;
  float animationEndTime_ = 0;
  float strength_ = 0;
};

// Also sets its hands to the time of day.
class ClockObject final : public WobbleObject {
 public:
  void Anim() override;

  SceneObject* Clock = nullptr;
  SceneObject* HoursArm = nullptr;
  SceneObject* MinutesArm = nullptr;

 private:
  void Setup() override;
  void Pose(float strength) override;

  Vector3 rest_;
};

class CoffeePotObject final : public WobbleObject {
 public:
  SceneObject* Lid = nullptr;

 private:
  void Setup() override;
  void Pose(float strength) override;

  Vector3 rest_;
};

class ToiletObject final : public WobbleObject {
 public:
  SceneObject* Lid = nullptr;

 private:
  void Pose(float strength) override;
};

class SteeringWheelObject final : public WobbleObject {
 public:
  SteeringWheelObject() : WobbleObject(3) {}

  SceneObject* Wheel = nullptr;

 private:
  void Pose(float strength) override;
};

// Gives way under a character that bounces on it.
class BedObject final : public JObjectView {
 public:
  static constexpr float BOUNCE_DURATION = 0.1f;

  void Anim();
  bool IsStillBouncing() const;
  void BounceTrigger() override { Anim(); }

  SceneObject* BounceObject = nullptr;
  Curve BounceAnimCurve;  // How far it sinks. The bed keeps the last value, so that must be 0.

 private:
  void Setup() override;
  void Tick() override;

  Vector3 rest_;
  std::optional<float> bounceTime_;
};

}  // namespace kelmo
