/*
 * Declares PNG reading and writing over bytes held in memory; DecodePng takes the header's
 * PictureSize, so the header is read first.
 */
#pragma once

#include "engine/pictures/picture_rows.h"

namespace kelmo {

std::optional<PictureSize> ReadPngHeader(std::span<const uint8_t> file);
std::optional<Image> DecodePng(std::span<const uint8_t> file, PictureSize header, const PictureLimit& limit,
                               int shownSide);
Bytes EncodePng(const Image& image, Image::Channels channels, Image::Effort effort);

}  // namespace kelmo
