#pragma once

#include "engine/math/math.h"

// How the character buttons stand: turned to face the camera, and rocking while they are held.
namespace kelmo::ButtonPose {

inline constexpr float kTurnRate = 5;
inline constexpr float kSlideRate = 8;

inline Quaternion Rest() { return Euler(0, 180, 0); }
inline Quaternion Wobble(float time) { return Euler(0, 180, 5 * std::sin(10 * time)); }

}  // namespace kelmo::ButtonPose
