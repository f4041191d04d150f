#pragma once

#include <cstdint>

// The clocks. They are set by the host once a frame, run from the start of the process, and never from a scene's.
namespace kelmo::Time {

inline constexpr float kFrameStep = 1.f / 60;
inline constexpr float kLongestStep = 0.05f;
inline constexpr float kFixedStep = 0.02f;

float Now();    // Game seconds.
float Delta();  // Above 0 and at most kLongestStep.
float SmoothDelta();
int FrameCount();  // 1 in the first frame.

float RealSinceStartup();  // Runs on through slow frames and pauses.
int64_t UnixSeconds();

struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
};
TimeOfDay LocalTimeOfDay();

// What the host knows at the start of a frame.
struct Reading {
  double realSeconds = 0;  // Since start-up.
  double step = kFrameStep;
  int64_t unixSeconds = 0;
  int localSecondOfDay = 0;
};

void Reset(const Reading& reading);
void BeginFrame(const Reading& reading);

}  // namespace kelmo::Time
