#include "measure.h"

namespace kelmo {
namespace {

// A card in the album picker, which the picker's road decodes within a card's working memory.
constexpr int kCardSide = 640;
constexpr PictureLimit kCard{.mostWorkingBytes = 64 << 20};
constexpr int kTimings = 5;

// A photo as a phone keeps it: smooth light over fine grain, in a baseline JPEG of good quality.
Image Photo(int width, int height) {
  Image photo(width, height);
  uint32_t grain = 1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      grain = grain * 1664525 + 1013904223;
      const auto light = [&](int across, int down, int shift) {
        const int smooth = (x * across / width + y * down / height) & 0xFF;
        return static_cast<uint8_t>(std::clamp(smooth + static_cast<int>(grain >> shift & 15) - 8, 0, 255));
      };
      photo.At(x, y) = {light(255, 96, 8), light(128, 255, 16), light(64, 200, 24), 255};
    }
  }
  return photo;
}

const Bytes& PhotoFile(int megapixels) {
  static std::map<int, Bytes> files;
  Bytes& file = files[megapixels];
  if (file.empty()) file = megapixels == 12 ? Photo(4000, 3000).EncodeJpeg(90) : Photo(8000, 6000).EncodeJpeg(90);
  return file;
}

// The time of one card, the middle one of a few.
void AlbumCard(benchmark::State& state) {
  const Bytes& file = PhotoFile(static_cast<int>(state.range()));
  for (auto _ : state) {
    std::vector<double> times;
    for (int i = 0; i < kTimings; ++i) {
      const double start = CpuMilliseconds();
      if (!Image::Decode(file, kCard, kCardSide)) state.SkipWithError("The photo was not read.");
      times.push_back(CpuMilliseconds() - start);
    }
    state.SetIterationTime(Median(times) / 1000);
  }
  if (state.range() == 12) Goal(state, 40);
}
BENCHMARK(AlbumCard)
    ->ArgName("megapixels")
    ->Arg(12)
    ->Arg(48)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The album's copy of a photo from a link.
void AlbumPngOfALinkedPhoto(benchmark::State& state) {
  const Image photo = Photo(4096, 4096);
  for (auto _ : state) {
    const double start = CpuMilliseconds();
    const Bytes file = photo.EncodePng(Image::Channels::Rgb, Image::Effort::Fastest);
    state.SetIterationTime((CpuMilliseconds() - start) / 1000);
    state.counters["MiB"] = static_cast<double>(file.size()) / (1 << 20);
  }
  Goal(state, 1500);
}
BENCHMARK(AlbumPngOfALinkedPhoto)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelmo
