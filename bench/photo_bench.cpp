#include "measure.h"
#include "sharing/camera_roll/vimo_camera.h"
#include "support/photo_samples.h"

namespace kelmo {
namespace {

// One row for each look and scale, with the percentage read at each JPEG quality. The time is that of one reading.
void PhotoCodeRates(benchmark::State& state, const blockcode::Look& look) {
  constexpr int kPayloads = 100;
  constexpr std::array kQualities{30, 50, 70, 90};
  const float scale = static_cast<float>(state.range()) / 100;

  for (unsigned seed = 0; auto _ : state) {
    double milliseconds = 0;
    for (; seed < kPayloads; ++seed) {
      const SamplePhoto photo(seed, look);
      const Image copy = photo.Scaled(scale);
      for (const int quality : kQualities) {
        const Bytes file = copy.EncodeJpeg(quality);
        const double start = CpuMilliseconds();
        state.counters[fmt::format("read_q{}", quality)] += photo.IsReadFrom(file) ? 100.0 / kPayloads : 0;
        milliseconds += CpuMilliseconds() - start;
      }
    }
    state.SetIterationTime(milliseconds / 1000 / (kPayloads * kQualities.size()));
  }
}
void SetScales(benchmark::internal::Benchmark* rates) {
  rates->ArgName("percent");
  for (const int percent : {50, 60, 75, 90, 100, 133, 200}) rates->Arg(percent);
  rates->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK_CAPTURE(PhotoCodeRates, sweets, blockcode::kSweetsLook)->Apply(SetScales);
BENCHMARK_CAPTURE(PhotoCodeRates, cube, blockcode::kCubeLook)->Apply(SetScales);

// A photo in the first look is read after the present one has been looked for.
void PhotoDecodePng(benchmark::State& state, const blockcode::Look& look) {
  const Bytes file = SamplePhoto(1, look).picture.EncodePng();
  std::array<uint8_t, 848> payload{};
  for (auto _ : state) {
    if (BlockCode::Decoder::DecodeImage(file, payload) == 0) state.SkipWithError("The code was not read.");
  }
}
BENCHMARK_CAPTURE(PhotoDecodePng, sweets, blockcode::kSweetsLook)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PhotoDecodePng, cube, blockcode::kCubeLook)->Unit(benchmark::kMillisecond);

// Until its first frame is drawn.
void PickerOpens(benchmark::State& state) {
  BenchGame game;
  VimoCamera::Controller::Instance();  // To hear that each picker has closed.
  std::filesystem::create_directories(Folders::Current().album);
  for (int i = 0; i < state.range(); ++i) {
    std::filesystem::copy_file(Assets::Root() / "photos/tutorial.png",
                               Folders::Current().album / fmt::format("{}.png", i));
  }
  for (auto _ : state) {
    CameraRoll::Get()->OpenPhotoLibrary();
    game.Frames(1);
  }
}
BENCHMARK(PickerOpens)->ArgName("photos")->Arg(20)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelmo
