#include <cstdlib>

#include "engine/graphics/image.h"

using namespace kelmo;

// A picture from a download or the album may be anything: it decodes whole, within the size asked for, or not at all.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr int64_t kMostPixels = 1 << 20;
  const std::optional<Image> image = Image::Decode({data, size}, {.mostPixels = kMostPixels});
  if (!image) return 0;
  const auto pixels = static_cast<int64_t>(image->Width()) * image->Height();
  if (image->Width() < 1 || image->Height() < 1 || pixels > kMostPixels ||
      static_cast<int64_t>(image->Pixels().size()) != pixels)
    std::abort();
  return 0;
}
