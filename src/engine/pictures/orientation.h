#pragma once

#include <optional>

#include "engine/pictures/image.h"

// How a camera noted that its picture is to be turned, as JPEG and PNG files both keep it: in an Exif block, whose
// first list of tags may hold it. 1 is upright as kept.
namespace kelmo {

// From a TIFF header in either byte order and the first list of tags that it leads to. Nothing when it has no such
// tag; a tag that makes no sense holds as upright.
std::optional<int> OrientationInTiff(std::span<const uint8_t> tiff);
// From the block of a JPEG's APP1 marker, which begins with its name; nothing when it is not an Exif block.
std::optional<int> OrientationOf(std::span<const uint8_t> app1);

// The eight ways of turning and mirroring a picture that a camera can note.
Image Upright(Image stored, int orientation);

}  // namespace kelmo
