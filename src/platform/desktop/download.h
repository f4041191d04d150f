#pragma once

#include <optional>
#include <string>

#include "engine/pictures/image.h"
#include "engine/scene/routine.h"

namespace kelmo {

// Fetches what is at a web address, or at a path among the assets. Anything else, like any failure, gives nothing.
Routine Download(std::string address, std::optional<Bytes>& result);

constexpr int64_t kMostDownloadedPixels = 4 << 20;

// The road that a downloaded picture comes by: how the log names it, and what it may cost.
struct PictureRoad {
  std::string_view whose;  // Such as "A page's picture", before its address.
  int64_t mostPixels = kMostDownloadedPixels;
  int shownSide = 0;  // The longest side that it is shown at, when it is known: it comes no larger.
  // Why a picture that would be shown on its own, but not within the `mostPixels` that are left, is left out; without
  // it, such a picture cannot be read.
  std::string_view overTheRoom;
};

// Names a picture from a web address that a road leaves out, though it may be sound, once in the program's life:
// without its query, which may hold a token and tells a parent nothing.
void NameLeftOut(std::string_view whose, std::string_view address, std::string_view reason);

// The same for a picture of a sensible size, or of fewer pixels where its caller has less room, decoded beside the
// game. One that cannot be had is named in the log, by its address without the query.
Routine DownloadImage(std::string address, std::optional<Image>& result, PictureRoad road);

}  // namespace kelmo
