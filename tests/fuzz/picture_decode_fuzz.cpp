#include <cstdlib>
#include <vector>

#include "engine/graphics/image.h"

using namespace kelmo;

namespace {

constexpr int64_t kMostPixels = 1 << 20;

}  // namespace

// Within the limit a decode takes at most 17 MB, its working memory at most 13 MB of it, while the sanitizer holds
// some 450 MB of freed memory. These stop the run at any single allocation, or at a process, that only a decode over
// the limit could reach, whoever runs the fuzzer; flags given to it by hand still win.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static char mostAtOnce[] = "-malloc_limit_mb=16";
  static char mostInAll[] = "-rss_limit_mb=768";
  static std::vector<char*> arguments;
  arguments.assign(*argv, *argv + *argc);
  arguments.insert(arguments.begin() + 1, {mostAtOnce, mostInAll});
  arguments.push_back(nullptr);
  *argc = static_cast<int>(arguments.size()) - 1;
  *argv = arguments.data();
  return 0;
}

// A picture from a download or the album may be anything: it decodes whole, within the size asked for, or not at all.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<Image> image = Image::Decode({data, size}, {.mostPixels = kMostPixels});
  if (!image) return 0;
  const auto pixels = static_cast<int64_t>(image->Width()) * image->Height();
  if (image->Width() < 1 || image->Height() < 1 || pixels > kMostPixels ||
      static_cast<int64_t>(image->Pixels().size()) != pixels)
    std::abort();
  return 0;
}
