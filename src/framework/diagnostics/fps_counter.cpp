/*
 * Two meters gather rates, one fed by frames and one by fixed steps. A routine begun in OnStart
 * turns what they hold into a text and a colour, then sleeps for `frequency` seconds. The overlay
 * draws the latest readings, so the figures stand still between refreshes.
 */
#include "framework/diagnostics/fps_counter.h"

#include <fmt/format.h>

#include "engine/graphics/graphics.h"
#include "engine/scene/time.h"
#include "framework/values/device_classes.h"

namespace kelmo {
namespace {

constexpr float kLinePitch = 20;
constexpr float kMargin = 4;
// Keeps the figures readable over a world full of jellies.
constexpr Color kBackdrop = Rgb(0x3B2C4A, 0.8f);

}  // namespace

// Red is the middle band: yellow marks the slowest.
Color FPSCounter::ColorFor(float rate) { return Rgb(rate >= 30 ? 0x00FF00 : rate > 10 ? 0xFF0000 : 0xFFEB04); }

void FPSCounter::Meter::Count(float step) {
  accum += 1 / step;
  ++count;
}

// Averages the rates themselves, not frames over time: steps of 0.01 s and 0.1 s give (100 + 10) /
// 2 = 55. Both exchanges reset the meter, so each reading covers only its own interval.
std::optional<float> FPSCounter::Meter::TakeRate() {
  if (count == 0) return std::nullopt;
  return std::exchange(accum, 0) / static_cast<float>(std::exchange(count, 0));
}

void FPSCounter::OnStart() { StartRoutine(Refresh()); }

void FPSCounter::OnUpdate() { frames_.Count(Time::Delta()); }

void FPSCounter::OnFixedStep() { fixedSteps_.Count(Time::kFixedStep); }

Routine FPSCounter::Refresh() {
  constexpr int kQuality = static_cast<int>(DevicePerformanceExtensions::CurrentDevicePerformance());
  for (;;) {
    // The lower bound matters because fmt rejects a negative precision.
    const int decimals = std::clamp(nbDecimal, 0, 10);
    if (const auto rate = frames_.TakeRate()) {
      frames_.reading = {fmt::format("{:.{}f} FPS {:.1f} ms", *rate, decimals, 1000 / *rate), ColorFor(*rate)};
    }
    if (const auto rate = fixedSteps_.TakeRate()) {
      fixedSteps_.reading = {fmt::format("{:.{}f} Fixed Q: {}", *rate, decimals, kQuality), ColorFor(*rate)};
    }
    co_await Seconds(frequency);
  }
}

void FPSCounter::OnOverlay() {
  Vector2 covered = startRect.Min();
  // Both labels are measured before anything is drawn, since the backdrop must be wide enough for
  // the longer one and lie beneath the text.
  for (Meter* meter : {&frames_, &fixedSteps_}) {
    meter->label.Set(meter->reading.text, {.size = 15, .color = kWhite});
    covered.x = std::max(covered.x, startRect.x + meter->label.Size().x);
  }
  if (frames_.reading.text.empty()) return;
  covered.y += 2 * kLinePitch;
  Overlay::Fill(Rect::MinMax(startRect.Min() - kMargin, covered + kMargin), kBackdrop);

  Rect line = startRect;
  for (const Meter* meter : {&frames_, &fixedSteps_}) {
    meter->label.Draw(line, TextAnchor::UpperLeft, updateColor ? meter->reading.color : kWhite);
    line.y += kLinePitch;
  }
}

}  // namespace kelmo
