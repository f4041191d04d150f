#include "engine/io/files.h"
#include "interface/gui/gui_manager.h"
#include "measure.h"
#include "sharing/camera_roll/native_image_picker.h"
#include "support/main_thread_time.h"
#include "support/odd_pictures.h"
#include "world/jellies.h"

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

// The album picker opened on these photos until all their cards are shown: the most memory that the process holds,
// and the main thread's longest frame. Run it alone for the true peak.
void PeakOfThePicker(benchmark::State& state, const Bytes& photo, int count, double goalMebibytes) {
  BenchGame game({.scene = "", .skipPixels = true});
  for (int i = 0; i < count; ++i) {
    if (!ReplaceFile(Folders::Current().album / fmt::format("photo {}.jpg", i), photo))
      state.SkipWithError("The album cannot be written.");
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
  Goal(state, goalMebibytes);
  state.counters["peak MiB"] = PeakMebibytes();
  state.counters["longest frame ms"] = longest;
}

void PickerOfSixLargePhotos(benchmark::State& state) {
  PeakOfThePicker(state, OddPictures::PhotoOfSize(8000, 6000, {.quality = 90}), kLargePhotos, 180);
}
BENCHMARK(PickerOfSixLargePhotos)->Iterations(1)->Unit(benchmark::kMillisecond);

// A phone photo picked from the album in a world, from the tap on its card until 240 frames later: the processor
// time that the process spends beside the main thread in that while, and the main thread's longest frame.
void PickAPhoto(benchmark::State& state) {
  constexpr int kFramesAfter = 240;
  const int width = static_cast<int>(state.range());
  BenchGame game({.world = 1, .skipPixels = true});
  if (!ReplaceFile(Folders::Current().album / "phone.jpg",
                   OddPictures::PhotoOfSize(width, width * 3 / 4, {.quality = 90})))
    state.SkipWithError("The album cannot be written.");
  game.Execute("wait 1");

  double longest = 0;
  // The processor time beside the main thread.
  const auto pick = [&] {
    game.Execute("tap @PhotoButton");
    game.Execute("wait 1.5");
    game.Execute("tap @AlbumButton");
    game.Execute("wait 1");
    game.Down(0, Driver::Point("@PickerPhoto"));
    game.Frames(3);
    game.Up(0);
    const double process = CpuMilliseconds();
    double mainThread = 0;
    for (int frame = 0; frame < kFramesAfter; ++frame) {
      const double start = ThreadProcessorSeconds();
      game.Frame(Engine::Drawing::Full);
      const double took = 1000 * (ThreadProcessorSeconds() - start);
      mainThread += took;
      longest = std::max(longest, took);
    }
    Jellies::GuiManager().OnCloseButton();
    game.Execute("wait 1");
    return CpuMilliseconds() - process - mainThread;
  };
  pick();  // Once before, so that the search's own pictures are made.
  longest = 0;
  std::vector<double> besides;
  for ([[maybe_unused]] auto iteration : state) besides.push_back(pick());
  state.counters["beside ms"] = Median(besides);
  state.counters["longest frame ms"] = longest;
}
BENCHMARK(PickAPhoto)->ArgName("width")->Arg(640)->Arg(4000)->Iterations(3)->Unit(benchmark::kMillisecond);

// One progressive photo of 12 megapixels with a colour sample for every pixel, as editors save at high quality: its
// card holds all its coefficients while it is decoded.
void PickerOfAnEditedPhoto(benchmark::State& state) {
  PeakOfThePicker(
      state, OddPictures::PhotoOfSize(4000, 3000, {.quality = 95, .progressive = true, .everyColour = true}), 1, 250);
}
BENCHMARK(PickerOfAnEditedPhoto)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelmo
