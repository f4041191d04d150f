/*
 * Keeps a radio's switch in step with the others in view, and makes a playing radio bounce. Every
 * call asks for the RadioManager of the realm that is current at that moment, not of the one the
 * radio was set up in.
 */
#include "characters/objects/kinds/radio_object.h"

#include "characters/objects/jelly_object.h"
#include "engine/math/random.h"
#include "engine/scene/time.h"
#include "world/audio/radio_manager.h"
#include "world/jellies.h"
#include "world/model/realm.h"

namespace kelmo {
namespace {

constexpr float kBouncesPerSecond = 2;

RadioManager& Radios() { return Jellies::CurrentRealm().RadioManager(); }

}  // namespace

void RadioObject::Setup() {
  lowerRest_ = RadioAntennaLower->LocalPosition();
  upperRest_ = RadioAntennaUpper->LocalPosition();
  Radios().AddRadio(*this);
}

// May come twice, so RemoveRadio can be asked for a radio that it has already dropped.
void RadioObject::OnDeleteObject() { Radios().RemoveRadio(*this); }

void RadioObject::OnTap() {
  // The trigger in the base may flip the switch, so IsOn is read only afterwards.
  JObjectView::OnTap();
  Radios().SetAllRadiosInView(IsOn());
}

void RadioObject::MagicTrigger() {
  JObjectView::MagicTrigger();
  Radios().SetAllRadiosInView(IsOn());
}

void RadioObject::OnUserCreated() {
  // This can only switch the radio on, whereas OnReleasedInWorld takes over silence as well.
  if (Radios().RadioOnScreenIsPlaying()) RootObject()->State.ToggleOn = true;
}

void RadioObject::OnReleasedInWorld() {
  // It may have waited in the inventory since before the last change of realm.
  Radios().AddRadio(*this);
  RootObject()->State.ToggleOn = Radios().RadioOnScreenIsPlaying();
}

void RadioObject::Tick() {
  JObjectView::Tick();
  if (!InGameCamera()) return;

  antennaPos_ = Lerp(antennaPos_, IsOn() ? 1.f : 0.f, Time::Delta() * 10);
  RadioAntennaLower->SetLocalPosition(lowerRest_ + kUp * (0.25f * antennaPos_));
  RadioAntennaUpper->SetLocalPosition(upperRest_ + kUp * (0.5f * antennaPos_));

  const float bounce = IsOn() ? BounceCurve.Evaluate(Repeat(kBouncesPerSecond * Time::Now(), 1)) : 0;
  const float tilt = 45 * bounce * Random::Range(-1.f, 1.f);
  // A bounce of 0.1 gives a scale of 1.1, a tilt of up to 4.5 degrees either way, and up to 9 for
  // the antennas.
  Object().SetLocalScale(1 + bounce);
  Object().SetLocalEuler({0, 180, tilt});
  for (SceneObject* antenna : {RadioAntennaLower, RadioAntennaUpper}) antenna->SetLocalEuler({0, 0, 2 * tilt});
}

}  // namespace kelmo
