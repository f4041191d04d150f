/*
 * Sets five wrapped clocks as shader globals on each tick; the one fed now * 0.1, for example,
 * wraps whenever the time has grown by 10.
 */
#include "world/rendering/repeat_time_motor.h"

#include "engine/graphics/shader.h"
#include "engine/scene/time.h"

namespace kelmo {

void RepeatTimeMotor::Tick() {
  const float now = Time::Now();
  Shader::SetGlobal("_RepeatTime", Repeat(now, 1));
  Shader::SetGlobal("_RepeatTime01", Repeat(now * 0.1f, 1));
  Shader::SetGlobal("_RepeatTimeSkyQuad", Repeat(now * 0.033f, 1));
  Shader::SetGlobal("_RepeatTime2", Repeat(now * 0.5f, 1));
  Shader::SetGlobal("_RepeatTimePI", Repeat(now, 2 * kPi));
}

}  // namespace kelmo
