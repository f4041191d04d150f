/*
 * Hands out large or unusual pictures as encoded files. Each is built on the first call for it and
 * kept until the process ends, so later calls are cheap and the references stay good.
 */
#include "support/outside_pictures.h"

#include "support/odd_pictures.h"

namespace kelmo {

const Bytes& InflatingPng() {
  // No row count is given, so all 100 rows come before the zeros.
  static const Bytes file = OddPictures::Png(Image(100, 100, {90, 140, 200, 255}), {.mebibytesPast = 1024});
  return file;
}

const Bytes& LargePhoto() {
  static const Bytes file = OddPictures::PhotoOfSize(8000, 6000, {.quality = 90});
  return file;
}

const Bytes& EditedPhoto() {
  static const Bytes file =
      OddPictures::PhotoOfSize(4000, 3000, {.quality = 95, .progressive = true, .everyColour = true});
  return file;
}

const Bytes& PhotoFromALink() {
  static const Bytes file = OddPictures::PhotoOfSize(4096, 4096, {.quality = 90});
  return file;
}

const Bytes& InkedProgressiveJpeg() {
  static const Bytes file = [] {
    Image picture(2048, 2048);
    for (int y = 0; y < picture.Height(); ++y) {
      // Dividing by 8 spreads 0 to 2047 over 0 to 255.
      for (int x = 0; x < picture.Width(); ++x)
        picture.At(x, y) = {static_cast<uint8_t>(x / 8), static_cast<uint8_t>(y / 8), 160, 255};
    }
    return OddPictures::InkedJpeg(picture, OddPictures::Inks::Inverted, true);
  }();
  return file;
}

const Bytes& TooWideForTheGpu() {
  static const Bytes file = Image(65536, 1, {200, 60, 60, 255}).EncodePng();
  return file;
}

}  // namespace kelmo
