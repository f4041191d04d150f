/*
 * Keeps one set of clocks that BeginFrame moves on, so everything within a frame reads the same
 * time.
 */
#include "engine/scene/time.h"

#include "engine/math/math.h"

namespace kelmo::Time {
namespace {

constexpr double kShortestStep = 1e-4;
constexpr float kSmoothing = 0.2f;

struct Clocks {
  Reading host;
  double game = 0;  // Summed as a double, or an afternoon's play would round the steps away.
  float delta = kFrameStep;
  float smoothDelta = kFrameStep;
  int frame = 0;
} clocks;

}  // namespace

float Now() { return static_cast<float>(clocks.game); }
float Delta() { return clocks.delta; }
float SmoothDelta() { return clocks.smoothDelta; }
int FrameCount() { return clocks.frame; }
float RealSinceStartup() { return static_cast<float>(clocks.host.realSeconds); }
int64_t UnixSeconds() { return clocks.host.unixSeconds; }

TimeOfDay LocalTimeOfDay() {
  const int second = clocks.host.localSecondOfDay;
  // The hour wraps: 86400 gives 0:00:00, and 3725 gives 1:02:05.
  return {second / 3600 % 24, second / 60 % 60, second % 60};
}

// The other clocks return to their defaults, so the next BeginFrame makes frame 1.
void Reset(const Reading& reading) { clocks = {reading}; }

void BeginFrame(const Reading& reading) {
  // A stall of 0.3 seconds moves the game by only 0.05, while the real clock below takes the full
  // reading.
  const double step = std::clamp<double>(reading.step, kShortestStep, kLongestStep);
  clocks.host = reading;
  clocks.game += step;
  clocks.delta = static_cast<float>(step);
  clocks.smoothDelta = Lerp(clocks.smoothDelta, clocks.delta, kSmoothing);
  ++clocks.frame;
}

}  // namespace kelmo::Time
