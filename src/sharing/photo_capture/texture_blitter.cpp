/*
 * Resizes a picture by picking pixels, and lays one picture over another, clipped and optionally
 * blended, all on the CPU.
 */
#include "sharing/photo_capture/texture_blitter.h"

namespace kelmo {
namespace {

Color32 Over(Color32 source, Color32 destination) {
  const float alpha = static_cast<float>(source.a) / 255;
  const auto mix = [alpha](float over, float under) {
    return static_cast<uint8_t>(std::min(alpha * over + (1 - alpha) * under, 255.f));
  };
  return {mix(source.r, destination.r), mix(source.g, destination.g), mix(source.b, destination.b), 255};
}

}  // namespace

Image TextureBlitter::PointResize(const Image& source, int width, int height) {
  const Vector2 step = Vector2(source.Width(), source.Height()) / Vector2(width, height);
  Image resized(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The cast to whole numbers drops the fraction: from four columns to two the step is 2, and
      // columns 0 and 2 are read.
      const glm::ivec2 from(step * Vector2(x, y));
      resized.At(x, y) = source.At(from.x, from.y);
    }
  }
  return resized;
}

void TextureBlitter::Blit(Image& destination, const Image& source, int x, int y, bool useAlpha) {
  if (!useAlpha) return destination.Paste(source, x, y);

  // Both limits count in the source's own pixels: x = -3 starts at column 3, and x = 8 in a
  // destination ten wide ends before column 2. Without an overlap the loops do not run.
  const glm::ivec2 first = glm::max(glm::ivec2(-x, -y), 0);
  const glm::ivec2 end(std::min(source.Width(), destination.Width() - x),
                       std::min(source.Height(), destination.Height() - y));
  for (int row = first.y; row < end.y; ++row) {
    for (int column = first.x; column < end.x; ++column) {
      Color32& pixel = destination.At(x + column, y + row);
      pixel = Over(source.At(column, row), pixel);
    }
  }
}

}  // namespace kelmo
