#pragma once

namespace kelmo {

// How much the device can draw. Effects are dropped below Normal and added above it.
enum class DevicePerformance { LowEnd, SemiLowEnd, Normal, SemiHighEnd, HighEnd };

namespace DevicePerformanceExtensions {

constexpr DevicePerformance CurrentDevicePerformance() { return DevicePerformance::Normal; }

constexpr bool IsAtleastSemiHighEnd(DevicePerformance tier) { return tier > DevicePerformance::Normal; }
constexpr bool IsHighEnd(DevicePerformance tier) { return tier == DevicePerformance::HighEnd; }
constexpr bool IsAtMostSemiLowEnd(DevicePerformance tier) { return tier < DevicePerformance::Normal; }
constexpr bool IsLowEnd(DevicePerformance tier) { return tier == DevicePerformance::LowEnd; }

}  // namespace DevicePerformanceExtensions

namespace DisplayMetricsUtil {

enum class ResolutionType { ldpi, mdpi, hdpi, xhdpi };

inline constexpr float DEFAULT_DPI = 160;

// A density of 0 means that the screen does not report one.
constexpr ResolutionType GetResolutionType(float dpi) {
  const float ratio = dpi == 0 ? 1 : dpi / DEFAULT_DPI;
  if (ratio > 1.5f) return ResolutionType::xhdpi;
  if (ratio > 1) return ResolutionType::hdpi;
  return ratio > 0.75f ? ResolutionType::mdpi : ResolutionType::ldpi;
}

}  // namespace DisplayMetricsUtil
}  // namespace kelmo
