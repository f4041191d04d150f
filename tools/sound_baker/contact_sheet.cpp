/*
 * Draws one picture in which each sound has a tile with a caption and a spectrogram. ListSounds
 * turns the given files and folders into a sorted set without duplicates, and its size fixes the
 * grid before any sound is read. Each sound is then decoded, measured by StrengthAt once for each
 * pixel, and pasted in. The picture is written last, so a sound that cannot be read ends the run
 * before the old picture is replaced.
 */
#include <fmt/format.h>

#include <complex>
#include <set>

#include "bake.h"
#include "engine/text/text.h"
#include "wave.h"

namespace kelmo {
namespace fs = std::filesystem;

namespace {

constexpr int kSheetWidth = 1920;
constexpr int kCaptionHeight = 18;
constexpr float kLowestHertz = 50;
constexpr float kOctaves = 8;
constexpr float kDynamicRange = 60;
constexpr Color kPaper = Rgb(0x3B2C4A);

// How strong one frequency is about one moment, in decibels.
float StrengthAt(const Wave& wave, size_t middle, float hertz) {
  const int reach = std::min(RoundToInt(8 * kSampleRate / hertz), 2000);
  std::complex<float> sum;
  for (int offset = -reach; offset <= reach; ++offset) {
    // A moment before the start wraps round to a huge index, so the one bounds check below covers
    // both ends. Only the first channel is measured.
    const size_t index = (middle + offset) * wave.channels;
    const float window = 1 + std::cos(kPi * static_cast<float>(offset) / static_cast<float>(reach));
    const float angle = 2 * kPi * hertz * static_cast<float>(offset) / kSampleRate;
    if (index < wave.values.size()) sum += wave.values[index] * std::polar(window, angle);
  }
  // The window adds up to 2 * reach and a sine gives half its amplitude to its own frequency, so a
  // full-scale sine reads 0 dB. The 1e-9 keeps silence at -180 dB instead of minus infinity.
  return 20 * std::log10(std::abs(sum) / static_cast<float>(reach) + 1e-9f);
}

Image Spectrogram(const Wave& wave, glm::ivec2 size) {
  Image image(size.x, size.y);
  for (int y = 0; y < size.y; ++y) {
    const float hertz = kLowestHertz * std::exp2(kOctaves * static_cast<float>(y) / static_cast<float>(size.y));
    for (int x = 0; x < size.x; ++x) {
      // -70 dB gives a heat of 0, -40 dB gives 0.5, which is exactly the middle colour, and -10 dB
      // gives 1.
      const float heat =
          1 + (StrengthAt(wave, wave.values.size() / wave.channels * x / size.x, hertz) + 10) / kDynamicRange;
      image.At(x, y) = ToColor32(Lerp(Lerp(kBlack, Rgb(0xDE649F), heat * 2), Rgb(0xFFF0A0), heat * 2 - 1));
    }
  }
  return image;
}

Image Caption(const fs::path& file, const Wave& wave) {
  const std::string text =
      fmt::format("{} {:.2f}s {:.0f}dB", file.stem().native(), wave.Seconds(), 20 * std::log10(wave.Peak()));
  Image caption = Text::Render(text, {.size = 11, .color = kWhite});
  for (Color32& pixel : caption.Pixels()) pixel = ToColor32(Lerp(kPaper, kWhite, ToColor(pixel).a));
  return caption;
}

// Of an effect's takes only the first.
std::set<fs::path> ListSounds(std::span<const fs::path> sources) {
  std::set<fs::path> files;
  for (const fs::path& source : sources) {
    if (!fs::is_directory(source)) {
      files.insert(source);
      continue;
    }
    for (const fs::path& file : fs::recursive_directory_iterator(source)) {
      // "pop.0.ogg" has the stem "pop.0" and so the take ".0"; music such as "theme.ogg" has none.
      // Files named directly skip this test.
      const fs::path take = file.stem().extension();
      if (file.extension() == ".ogg" && (take.empty() || take == ".0")) files.insert(file);
    }
  }
  return files;
}

}  // namespace

void DrawContactSheet(std::span<const fs::path> sources, const fs::path& picture) {
  const std::set<fs::path> files = ListSounds(sources);
  const auto count = static_cast<int>(files.size());
  // 13 sounds make ten columns of 192 by 80 pixels in two rows; 12 make one column of wide tiles.
  const int columns = count > 12 ? 10 : 1;
  const glm::ivec2 tile(kSheetWidth / columns, columns > 1 ? 80 : 150);
  Image sheet(kSheetWidth, std::max((count + columns - 1) / columns, 1) * tile.y, ToColor32(kPaper));
  for (int place = 0; const fs::path& file : files) {
    const Wave wave = Wave::Read(file);
    const auto [row, column] = std::div(place++, columns);
    const glm::ivec2 corner(column * tile.x, sheet.Height() - (row + 1) * tile.y);
    sheet.Paste(Caption(file, wave), corner.x, corner.y + 2);
    sheet.Paste(Spectrogram(wave, tile - glm::ivec2(4, kCaptionHeight)), corner.x, corner.y + kCaptionHeight);
  }
  if (!ReplaceFile(picture, sheet.EncodePng())) throw std::runtime_error(picture.native() + " cannot be written.");
}

}  // namespace kelmo
