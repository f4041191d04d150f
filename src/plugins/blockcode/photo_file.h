#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kelmo::blockcode {

struct Photo {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // Three bytes a pixel, the top row first.
};

// From a PNG or JPEG file. Nothing if it is damaged, or claims more pixels than any copy of a photo has.
std::optional<Photo> DecodePhotoFile(std::span<const std::uint8_t> file);

}  // namespace kelmo::blockcode
