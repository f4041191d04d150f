#pragma once

#include <optional>
#include <string>

#include "engine/graphics/image.h"
#include "engine/scene/routine.h"

namespace kelmo {

// Fetches what is at a web address, or at a path among the assets. Anything else, like any failure, gives nothing.
Routine Download(std::string address, std::optional<Bytes>& result);

constexpr int64_t kMostDownloadedPixels = 4 << 20;

// The same for a picture of a sensible size, or of fewer pixels where its caller has less room.
Routine DownloadImage(std::string address, std::optional<Image>& result, int64_t mostPixels = kMostDownloadedPixels);

}  // namespace kelmo
