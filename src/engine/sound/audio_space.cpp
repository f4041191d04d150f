#include "engine/sound/audio_space.h"

#include <algorithm>
#include <cmath>

namespace kelmo {
namespace {

float RolledOff(const AudioSpace& space, float distance) {
  const float near = space.minDistance;
  const float far = std::max(space.maxDistance, near);
  const float heard = std::clamp(distance, near, far);
  if (space.rolloffMode == RolloffMode::Logarithmic) return near / heard;
  return far > near ? 1 - (heard - near) / (far - near) : static_cast<float>(distance < far);
}

// A source and a listener that close in on each other raise the pitch, and ones that part lower it. Neither may
// come near the speed of sound, where the pitch would run away.
float Doppler(const AudioSpace& space, const AudioPlace& source, const AudioPlace& listener,
              const Vector3& toListener) {
  constexpr float kFastest = kSpeedOfSound / 2;
  const auto along = [&](const Vector3& velocity) {
    return std::clamp(space.dopplerLevel * glm::dot(velocity, toListener), -kFastest, kFastest);
  };
  return (kSpeedOfSound - along(listener.velocity)) / (kSpeedOfSound - along(source.velocity));
}

}  // namespace

void AudioPlace::MoveTo(const Vector3& now, float seconds) {
  if (seconds > 0) velocity = (now - position) / seconds;
  if (glm::length(velocity) >= kSpeedOfSound) velocity = {};
  position = now;
}

Hearing HearFrom(const AudioSpace& space, const AudioPlace& source, const AudioPlace& listener, const Vector3& right) {
  const Vector3 between = listener.position - source.position;
  const float distance = glm::length(between);
  Hearing hearing{.gain = RolledOff(space, distance)};
  // At the listener a sound has no side, and no motion towards it.
  if (distance <= 0) return hearing;

  const Vector3 toListener = between / distance;
  const float halfSpread = glm::radians(std::clamp(space.spread, 0.f, 360.f)) / 2;
  hearing.pan = -glm::dot(toListener, right) * std::cos(halfSpread);
  hearing.pitch = Doppler(space, source, listener, toListener);
  return hearing;
}

}  // namespace kelmo
