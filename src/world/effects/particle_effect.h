#pragma once

#include <optional>

#include "engine/scene/scene_object.h"

namespace kelmo {

class ParticleSystem;
class SAEffect;

// One copy of an effect. A fire moves it at once and plays it two frame ends later, with its sound heard from there.
class ParticleEffect final : public Component {
 public:
  ParticleEffect(ParticleSystem& system, const SAEffect* sound) : system_(system), soundEffect_(sound) {}

  // The first two play it from the start. The last only throws out `amount` particles.
  void Fire(const Vector3& position);
  void Fire(const Vector3& position, const Quaternion& rotation);
  void FireBurst(const Vector3& position, const Quaternion& rotation, int amount);

  // Clears it at once. A fire that is still being prepared never plays.
  void Stop();

  bool IsPlaying() const;
  float LongestPartDuration() const;
  ParticleSystem& System() const { return system_; }

  void SetActive(bool active) { Object().SetActive(active); }
  void SetPosition(const Vector3& position) { Object().SetPosition(position); }
  void PrepareForReuse() {}

 private:
  Routine PrepareAndFire(Vector3 position, std::optional<int> burst);

  ParticleSystem& system_;
  const SAEffect* soundEffect_;
  int preparing_ = 0;
};

}  // namespace kelmo
