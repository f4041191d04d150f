#pragma once

#include "engine/math/math.h"

namespace kelmo {

// How a source that is heard from its place grows quieter with its distance from the listener.
enum class RolloffMode {
  Logarithmic,  // As min distance / distance, down to what it is at the max distance.
  Linear,       // Evenly from the min distance to silence at the max distance.
};

// What a source heard from its place does with it. Distances are in world units.
struct AudioSpace {
  float dopplerLevel = 1;  // 0 keeps the pitch whatever moves.
  RolloffMode rolloffMode = RolloffMode::Logarithmic;
  float minDistance = 1;  // Within it nothing is lost.
  float maxDistance = 500;
  float spread = 0;  // Degrees: 0 comes from its side alone, 180 from both speakers alike, 360 from the other side.
};

// Where something is, and how fast it goes there, in world units and seconds.
struct AudioPlace {
  // Follows it from one mixing to the next. A jump faster than sound is no motion.
  void MoveTo(const Vector3& now, float seconds);

  Vector3 position;
  Vector3 velocity;
};

// How one source sounds to the listener.
struct Hearing {
  float gain = 1;
  float pan = 0;    // From -1 (all left) to 1 (all right).
  float pitch = 1;  // A factor on its own.
};

// Sound, in world units a second.
inline constexpr float kSpeedOfSound = 343;

// `right` is the listener's right, of length 1.
Hearing HearFrom(const AudioSpace& space, const AudioPlace& source, const AudioPlace& listener, const Vector3& right);

}  // namespace kelmo
