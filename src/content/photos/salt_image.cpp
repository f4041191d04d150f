#include "content/photos/salt_image.h"

#include <random>

namespace kelmo {

Image MakeSaltImage() {
  constexpr int kSize = 48;  // Its key is then longer than a payload.
  constexpr uint32_t kSeed = 0x4B454C4D;

  Image image(kSize, kSize);
  std::mt19937 noise(kSeed);  // The standard fixes its sequence.
  for (Color32& pixel : image.Pixels()) {
    const auto bits = noise();
    pixel = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits >> 16), 255};
  }
  return image;
}

}  // namespace kelmo
