#pragma once

#include "engine/pictures/picture_rows.h"

namespace kelmo {

std::optional<PictureSize> ReadJpegHeader(std::span<const uint8_t> file);
// Turned upright as the camera noted, after it is made the size shown.
std::optional<Image> DecodeJpeg(std::span<const uint8_t> file, PictureSize header, const PictureLimit& limit,
                                int shownSide);
Bytes EncodeJpeg(const Image& image, int quality);

// How a camera noted that its picture is to be turned, from the EXIF block of an APP1 marker: 1 is upright as kept.
int OrientationOf(std::span<const uint8_t> app1);
// The eight ways of turning and mirroring a picture that a camera can note.
Image Upright(Image stored, int orientation);

}  // namespace kelmo
