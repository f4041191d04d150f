/*
 * Draws a laid-out code as pixels and matches colours back to inks. For each pixel the drawing
 * finds the block it falls in, then the place within that block, which decides the shade in the
 * sweets look; flat looks use the ink alone.
 */
#include "plugins/blockcode/code_picture.h"

#include <algorithm>

namespace kelmo::blockcode {
namespace {

enum class Part { Body, Highlight, Underside, Tray };

// A sweet's corners are rounded off into the tray, its right and lower edges are in shadow and a glint sits at its
// upper left. The middle, which the reader measures, is its body.
Part PartOf(std::uint32_t u, std::uint32_t v, std::uint32_t edge) {
  const std::uint32_t last = edge - 1;
  // Corners come first, as they also lie on the edges tested next.
  if ((u == 0 || u == last) && (v == 0 || v == last)) return Part::Tray;
  if (u == last || v == last) return Part::Underside;
  // In a smaller block this pixel belongs to the middle, which must keep the ink's own colour.
  if (u == 1 && v == 1 && edge >= 5) return Part::Highlight;
  return Part::Body;
}

BcColor Mix(BcColor a, BcColor b, int percent) {
  const auto channel = [=](std::uint8_t x, std::uint8_t y) {
    // Adding 50 rounds to the nearest: 242 mixed 45 percent towards 255 is 247.85 and gives 248.
    return static_cast<std::uint8_t>((x * (100 - percent) + y * percent + 50) / 100);
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), 255};
}

}  // namespace

BcColor ColorOf(std::uint32_t rgb) {
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb),
          255};
}

// The nearest ink by squared distance, with alpha ignored. On a tie the lower ink wins.
Ink InkOf(const Look& look, BcColor color) {
  const auto distance = [color](std::uint32_t rgb) {
    const BcColor ink = ColorOf(rgb);
    const auto square = [](int d) { return d * d; };
    return square(ink.r - color.r) + square(ink.g - color.g) + square(ink.b - color.b);
  };
  return static_cast<Ink>(std::ranges::min_element(look.inks, {}, distance) - look.inks.begin());
}

void DrawCode(const BlockInks& inks, const Look& look, std::uint32_t width, std::uint32_t height, std::uint32_t edge,
              BcColor* pixels) {
  constexpr int kGlint = 45;  // Percent of the way to white.
  const BcColor tray = ColorOf(look.tray);
  // An edge of 0 would divide by zero below.
  edge = std::max(edge, 1U);
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const bool inside = x / edge < kColumns && y / edge < kRows;
      if (!inside) {
        *pixels++ = tray;
        continue;
      }
      // The division comes first and drops the remainder. With an edge of 6, pixel (13, 7) is in
      // column 2 of row 1, block 91, at (1, 1) within it, which is the glint.
      const Ink ink = inks[y / edge * kColumns + x / edge];
      switch (look.sweets ? PartOf(x % edge, y % edge, edge) : Part::Body) {
        case Part::Body:
          *pixels++ = ColorOf(look.inks[ink]);
          break;
        case Part::Highlight:
          *pixels++ = Mix(ColorOf(look.inks[ink]), {255, 255, 255, 255}, kGlint);
          break;
        case Part::Underside:
          *pixels++ = ColorOf(look.undersides[ink]);
          break;
        case Part::Tray:
          *pixels++ = tray;
          break;
      }
    }
  }
}

}  // namespace kelmo::blockcode
