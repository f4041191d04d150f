#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/pictures/image.h"

using namespace kelmo;

namespace {

constexpr int64_t kMostPixels = 1 << 20;
constexpr int kLargestCard = 200;
constexpr int64_t kCardWorkingBytes = 4 << 20;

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

void ExpectWithin(const std::optional<Image>& image, int shownSide) {
  if (!image) return;
  const auto pixels = static_cast<int64_t>(image->Width()) * image->Height();
  if (image->Width() < 1 || image->Height() < 1 || pixels > kMostPixels ||
      static_cast<int64_t>(image->Pixels().size()) != pixels ||
      (shownSide > 0 && std::max(image->Width(), image->Height()) > shownSide))
    std::abort();
}

// A picture from a download or the album may be anything: it decodes whole, within the size asked for, or not at all;
// turned as its camera noted, and as a card within a card's working memory.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  ExpectWithin(Image::Decode(file, {.mostPixels = kMostPixels}), 0);
  // The last byte chooses the card's size, so that every seed is also a card.
  const int shownSide = size > 0 ? 1 + data[size - 1] % kLargestCard : 0;
  ExpectWithin(Image::Decode(file, {.mostPixels = kMostPixels, .mostWorkingBytes = kCardWorkingBytes}, shownSide),
               shownSide);
  return 0;
}
