#pragma once

#include "engine/io/files.h"

// Pictures from outside that once held up a frame for seconds, each made once for the process: some take a while.
namespace kelmo {

// A 100 x 100 PNG whose data inflates to a gibibyte of zeros after its rows, in about a megabyte.
const Bytes& InflatingPng();
// A 48-megapixel photo, as a phone's camera takes it.
const Bytes& LargePhoto();
// A 4000 x 3000 progressive photo with a colour sample for every pixel, as editors save at high quality.
const Bytes& EditedPhoto();
// A 4096 x 4096 photo, the largest that a link may bring.
const Bytes& PhotoFromALink();
// A progressive JPEG of 2048 x 2048 in print inks.
const Bytes& InkedProgressiveJpeg();
// A PNG of 65536 x 1, within any limit of pixels but wider than any GPU's texture.
const Bytes& TooWideForTheGpu();

}  // namespace kelmo
