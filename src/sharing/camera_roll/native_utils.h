#pragma once

#include <cstdint>
#include <span>

namespace kelmo::NativeUtils {

// The result is not waited for.
void SavePngToAlbum(std::span<const uint8_t> png);

}  // namespace kelmo::NativeUtils
