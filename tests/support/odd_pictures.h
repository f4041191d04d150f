#pragma once

#include "engine/graphics/image.h"

namespace kelmo::OddPictures {

// The start of a JPEG that claims 257 x 257 pixels, and then a drawing of 12000 x 12000 in another format.
Bytes DrawingBehindAJpegStart();

// A small JPEG whose frame claims that size.
Bytes JpegClaiming(int width, int height);

enum class Inks { Plain, Inverted, Ycck };

struct JpegOptions {
  int quality = 95;
  bool progressive = false;
  int lumaAcross = 1;  // Brightness samples to each colour sample, across and down.
  int lumaDown = 1;
};

// As print tools write them: the colours as inks, kept in one of three ways.
Bytes InkedJpeg(const Image& picture, Inks inks);
Bytes Jpeg(const Image& picture, const JpegOptions& options);

// The most memory that this process has held at once so far.
int64_t PeakMegabytes();

}  // namespace kelmo::OddPictures
