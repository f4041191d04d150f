#pragma once

#include <memory>

#include "engine/pictures/image.h"
#include "sharing/block_code/compact_encoded_area_data.h"

namespace kelmo {

// A photo is square: the view at the top, and under it a band of paper with the code and the logo.
inline constexpr int kPhotoSize = 640;

enum class ScreenshotLogoPositionSpecifier { TopLeft, TopRight, BottomRight, BottomLeft, Center };

struct PhotoLogo {
  Image Picture;                                                                       // May be empty.
  ScreenshotLogoPositionSpecifier Position = ScreenshotLogoPositionSpecifier::Center;  // Which shows none.
  Vector2 Offset;                                                                      // From its corner, in pixels.
};

// The jellies and objects in a rectangle of the current realm.
CompactEncodedAreaData RecordArea(const Rect& area);

Image CreateBlockCodeImage(CompactEncodedAreaData record, const Image& saltImage);
Image CompositeScreenshot(const Image& view, const PhotoLogo& logo, const Image& code);

// What the code on a photo's file holds, if it has one that can be placed.
std::optional<CompactEncodedAreaData> ReadAreaFromPhoto(std::span<const uint8_t> file, const Image& saltImage);

}  // namespace kelmo
