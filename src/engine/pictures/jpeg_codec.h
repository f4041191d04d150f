#pragma once

#include "engine/pictures/picture_rows.h"

namespace kelmo {

std::optional<PictureSize> ReadJpegHeader(std::span<const uint8_t> file);
// Turned upright as the camera noted, after it is made the size shown.
std::optional<Image> DecodeJpeg(std::span<const uint8_t> file, PictureSize header, const PictureLimit& limit,
                                int shownSide);
Bytes EncodeJpeg(const Image& image, int quality);

}  // namespace kelmo
