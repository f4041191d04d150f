/*
 * Moves a part for a while after a trigger. Anim only notes the time, and Tick works out the pose
 * from the clock, so a new trigger in the middle starts the time afresh. The bed keeps a clock of
 * its own and follows a curve instead of rattling.
 */
#include "characters/objects/kinds/wobble_objects.h"

#include "engine/math/random.h"
#include "engine/scene/time.h"

namespace kelmo {
namespace {

void Rattle(SceneObject& part, const Vector3& rest, float strength) {
  part.SetLocalEuler({0, 0, Random::Range(-5.f, 5.f) * strength});
  // Measured from rest, so at strength 0 the part is back exactly where it belongs.
  part.SetLocalPosition(rest + kUp * (Random::Range(-0.025f, 0.05f) * strength));
}

}  // namespace

void WobbleObject::Anim() { animationEndTime_ = Time::Now() + duration_; }

// With 1.5 of 3 seconds left this is 0.5. Before the first trigger and after the end it is 0.
float WobbleObject::TimeLeft() const { return std::max(0.f, (animationEndTime_ - Time::Now()) / duration_); }

void WobbleObject::OnTap() {
  JObjectView::OnTap();
  if (TriggerOnTap) Anim();
}

void WobbleObject::MagicTrigger() {
  JObjectView::MagicTrigger();
  if (TriggerOnMagic) Anim();
}

void WobbleObject::Tick() {
  JObjectView::Tick();
  strength_ = Lerp(strength_, TimeLeft() > 0 ? 1.f : 0.f, Time::Delta() * 10);
  Pose(strength_);
}

void ClockObject::Setup() { rest_ = Clock->LocalPosition(); }

void ClockObject::Anim() {
  const Time::TimeOfDay now = Time::LocalTimeOfDay();
  // At 15:30 this is 3.5, so the hour hand is set to 105 degrees and the minute hand to 180.
  const float hours = static_cast<float>(now.hour % 12 * 3600 + now.minute * 60 + now.second) / 3600;
  HoursArm->SetLocalEuler({0, 0, hours / 12 * 360});
  MinutesArm->SetLocalEuler({0, 0, static_cast<float>(now.minute) / 60 * 360});
  // Without this call the hands would be set, but the clock would not rattle.
  WobbleObject::Anim();
}

void ClockObject::Pose(float strength) { Rattle(*Clock, rest_, strength); }

void CoffeePotObject::Setup() { rest_ = Lid->LocalPosition(); }

void CoffeePotObject::Pose(float strength) { Rattle(*Lid, rest_, strength); }

void ToiletObject::Pose(float strength) { Lid->SetLocalEuler({0, 0, Random::Range(-15.f, 5.f) * strength}); }

void SteeringWheelObject::Pose(float /*strength*/) {
  Wheel->SetLocalEuler({0, 0, TimeLeft() * 10 * std::sin(10 * Time::Now())});
}

void BedObject::Setup() { rest_ = BounceObject->LocalPosition(); }

void BedObject::Anim() { bounceTime_ = Time::Now(); }

bool BedObject::IsStillBouncing() const { return bounceTime_ && Time::Now() - *bounceTime_ < BOUNCE_DURATION; }

void BedObject::Tick() {
  JObjectView::Tick();
  if (!bounceTime_) return;
  const float t = Clamp01((Time::Now() - *bounceTime_) / BOUNCE_DURATION);
  const float sunk = BounceAnimCurve.Evaluate(t);
  BounceObject->SetLocalPosition(rest_ - kUp * sunk);
  Object().SetLocalScale({1, 1 - 0.75f * sunk, 1});
  // Comes last, so that the pose for t = 1 is applied before Tick goes idle.
  if (!IsStillBouncing()) bounceTime_.reset();
}

}  // namespace kelmo
