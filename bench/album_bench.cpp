#include "engine/io/files.h"
#include "measure.h"
#include "sharing/camera_roll/native_image_picker.h"
#include "support/main_thread_time.h"
#include "support/odd_pictures.h"

namespace kelmo {
namespace {

constexpr int kLargePhotos = 6;
constexpr int kFramesOpen = 30;  // Long enough for every card to be developed.

struct Picker final : NativeImagePicker::ImagePickingHandler {
  std::span<uint8_t> GetBufferForImage(size_t requiredSize) override { return buffer = Bytes(requiredSize); }
  void OnImageLoaded(int /*width*/, int /*height*/) override {}
  void OnImageLoadCancelled() override {}

  Bytes buffer;
};

// The album picker opened on six photos of 48 megapixels until all their cards are shown: the most memory that the
// process holds, and the main thread's longest frame. Run it alone for the true peak.
void PickerOfSixLargePhotos(benchmark::State& state) {
  BenchGame game({.scene = "", .skipPixels = true});
  {
    const Bytes photo = OddPictures::PhotoOfSize(8000, 6000, {.quality = 90});
    for (int i = 0; i < kLargePhotos; ++i) {
      if (!ReplaceFile(Folders::Current().album / fmt::format("large {}.jpg", i), photo))
        state.SkipWithError("The album cannot be written.");
    }
  }
  StartPeakAfresh();

  double longest = 0;
  for ([[maybe_unused]] auto iteration : state) {
    Picker picker;
    NativeImagePicker::SelectImage(picker);
    for (int frame = 0; frame < kFramesOpen; ++frame) {
      const double start = ThreadProcessorSeconds();
      game.Frame(Engine::Drawing::Full);
      longest = std::max(longest, 1000 * (ThreadProcessorSeconds() - start));
    }
    game.Execute("key escape");
    game.Frames(2);
  }
  Goal(state, 180);
  state.counters["peak MiB"] = PeakMebibytes();
  state.counters["longest frame ms"] = longest;
}
BENCHMARK(PickerOfSixLargePhotos)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelmo
