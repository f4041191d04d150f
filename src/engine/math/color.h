#pragma once

#include <cstdint>

#include "engine/math/math.h"

namespace kelmo {

// Red, green, blue and alpha in 0..1, not premultiplied.
using Color = Vector4;

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kTransparent{0, 0, 0, 0};

// From a number written as 0xRRGGBB.
constexpr Color Rgb(uint32_t rgb, float alpha = 1) {
  const auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xFF) / 255; };
  return {channel(16), channel(8), channel(0), alpha};
}

// A colour as pixels and vertices store it.
struct Color32 {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;

  bool operator==(const Color32&) const = default;
};

constexpr Color32 ToColor32(const Color& color) {
  const auto byte = [](float value) { return static_cast<uint8_t>(Clamp01(value) * 255 + 0.5f); };  // NOLINT
  return {byte(color.x), byte(color.y), byte(color.z), byte(color.w)};
}

constexpr Color ToColor(Color32 color) { return Color(color.r, color.g, color.b, color.a) / 255.f; }

}  // namespace kelmo
