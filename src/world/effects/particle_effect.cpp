/*
 * Plays a particle system and its sound after a wait of two frame ends. Each way of firing runs
 * PrepareAndFire, which moves the object, waits, then emits a burst or plays the system.
 * preparing_ counts the waits under way, so that IsPlaying() is already true during them.
 */
#include "world/effects/particle_effect.h"

#include "engine/particles/particle_system.h"
#include "world/audio/simply_audio.h"
#include "world/jellies.h"

namespace kelmo {

void ParticleEffect::Fire(const Vector3& position) { StartRoutine(PrepareAndFire(position, {})); }

void ParticleEffect::Fire(const Vector3& position, const Quaternion& rotation) {
  Object().SetRotation(rotation);
  Fire(position);
}

void ParticleEffect::FireBurst(const Vector3& position, const Quaternion& rotation, int amount) {
  Object().SetRotation(rotation);
  StartRoutine(PrepareAndFire(position, amount));
}

Routine ParticleEffect::PrepareAndFire(Vector3 position, std::optional<int> burst) {
  SetPosition(position);
  ++preparing_;
  co_await EndOfFrame();
  co_await EndOfFrame();
  --preparing_;

  if (burst) {
    system_.Emit(*burst);
  } else {
    system_.Play();
  }
  // Heard from where it pops, so that a pop at the side of the view comes from that side.
  Jellies::Audio().PlayEffect(soundEffect_, Object().Position());
}

void ParticleEffect::Stop() {
  StopAllRoutines();
  // Stopped routines do not reach their own decrement, so the count is reset by hand.
  preparing_ = 0;
  system_.StopAndClear();
}

bool ParticleEffect::IsPlaying() const { return preparing_ > 0 || system_.IsPlaying(); }

float ParticleEffect::LongestPartDuration() const { return system_.Duration(); }

}  // namespace kelmo
