/*
 * Eases an amount towards 1 while the object is on and towards 0 while it is off, and poses the
 * parts of each kind from it. Tick is final and calls Pose in every frame, at rest too, so a kind
 * supplies only its look. What must change at once, such as a light, goes by IsOn instead.
 */
#include "characters/objects/kinds/toggle_objects.h"

#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/time.h"

namespace kelmo {
namespace {

void Shine(SceneObject& light, bool on, float alpha) {
  light.SetActive(on);
  if (on)
    light.ForEachInChildren<MeshRenderer>([&](MeshRenderer& card) { card.OwnMaterial().SetFloat("_Alpha", alpha); });
}

}  // namespace

void ToggleObject::Tick() {
  JObjectView::Tick();
  amount_ = Lerp(amount_, IsOn() ? 1.f : 0.f, Time::Delta() * EaseRate());
  Pose(amount_);
}

void LampObject::Pose(float amount) {
  constexpr float kFlicker = 0.04f;
  Bulb->SetActive(IsOn());
  Field->SetActive(IsOn());
  Field->SetLocalScale({amount + Random::Range(-kFlicker, kFlicker), amount + Random::Range(-kFlicker, kFlicker), 1});
}

void FlagObject::Setup() { flagRest_ = Flag->LocalPosition(); }

void FlagObject::Pose(float amount) { Flag->SetLocalPosition(flagRest_ - kUp * FlagAnimCurve.Evaluate(amount)); }

void FridgeObject::Pose(float amount) {
  const float chance = Random::Value();
  // In about a quarter of the frames the light dips below 0.5: a chance of 0.1 gives 0.2, and one
  // of 0.25 or more gives 0.66.
  Shine(*FridgeLight, IsOn(), chance < 0.25f ? 2 * chance : 0.66f);
  Door->SetEuler({0, DoorOpenCurve.Evaluate(amount) * 90 - 180, 0});
  Door->SetLocalScale({1 - 0.8f * amount, 1, 1});
}

void StoveObject::Pose(float amount) { Door->SetEuler({DoorOpenCurve.Evaluate(amount) * 90, 180, 0}); }

void TreasureChestObject::Setup() { doorRest_ = Door->LocalPosition(); }

void TreasureChestObject::Pose(float amount) {
  Door->SetEuler({DoorOpenCurve.Evaluate(amount) * -90, 180, 0});
  Door->SetLocalPosition(doorRest_ + kForward * (0.3f * amount));
}

void TVObject::Pose(float amount) {
  constexpr float kDegreesPerFrame = 7.5f;
  TVScreen->SetActive(IsOn());
  ButtonOn->SetActive(IsOn());
  Shine(*TVLight, IsOn(), Random::Range(0.5f, 1.f));
  // Each turn is multiplied onto the last, and normalizing keeps rounding errors from building up.
  TVScreen->SetLocalRotation(glm::normalize(TVScreen->LocalRotation() * AngleAxis(kDegreesPerFrame * amount, kRight)));
}

void SignPostObject::Pose(float amount) {
  for (SceneObject* sign : FlipObjects) sign->SetLocalEuler(FlipAxis * (amount * 180));
}

// For an axis of length 1 along x, the x scale is -1 at amount 0, 0 at 0.5 and 1 at 1, while y and
// z stay at 1.
void ToggleFlipObject::Pose(float amount) { FlipObject->SetLocalScale(Vector3(1) - FlipAxis * (2 * (1 - amount))); }

void PropellerObject::Pose(float amount) {
  angle_ = Repeat(angle_ + amount * REVOLUTIONS_PER_SECOND * 360 * Time::Delta(), 360);
  Spinner->SetLocalRotation(AngleAxis(angle_, SpinDirection));
  // Acts only when effect and switch disagree, so Play is not repeated in every frame.
  if (!BlowEffect || BlowEffect->IsPlaying() == IsOn()) return;
  if (IsOn()) {
    BlowEffect->Play();
  } else {
    BlowEffect->Stop();
  }
}

}  // namespace kelmo
