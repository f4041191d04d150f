#pragma once

#include <cstdint>
#include <span>

#include "framework/values/vector2i.h"

namespace kelmo::ImageHeader {

// The size that a PNG or a baseline JPEG file claims. Zero for anything else, and for a file that ends too soon.
Vector2i GetDimensions(std::span<const uint8_t> file);

}  // namespace kelmo::ImageHeader
