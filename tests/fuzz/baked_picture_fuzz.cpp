#include <cstdlib>

#include "engine/pictures/baked_picture.h"

using namespace kelmo;

// A baked picture that is damaged may be anything: each of its sizes unpacks whole, at the size that its header
// gives it, or not at all, and never into more memory than its bytes could fill.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<BakedPicture> baked = BakedPicture::Read(Bytes(data, data + size));
  if (!baked) return 0;
  glm::ivec2 expected(baked->Width(), baked->Height());
  for (int level = 0; level < BakedPicture::kSizes; ++level, expected = glm::max(expected / 2, 1)) {
    const std::optional<Image> pixels = baked->Size(level);
    if (pixels && (pixels->Width() != expected.x || pixels->Height() != expected.y)) std::abort();
  }
  return 0;
}
