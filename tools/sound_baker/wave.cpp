/*
 * Holds the sample arithmetic and the file access that the bakers share. Values are interleaved by
 * channel, so lengths in time become frames through SamplesIn and are then multiplied by the
 * channels. Most edits change the wave in place, and folding or trimming alters its peak, so gains
 * are worked out afterwards.
 */
#include "wave.h"

#include <sndfile.hh>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/math/math.h"

namespace kelmo {

size_t SamplesIn(double seconds) { return std::lround(seconds * kSampleRate); }

float FromDecibels(float decibels) { return std::pow(10.f, decibels / 20); }

Wave Wave::Read(const std::filesystem::path& file) {
  SndfileHandle in(file);
  if (in.error()) throw std::runtime_error(file.native() + " is not a sound.");
  // The samples are taken as they are and the file's rate is not kept; Seconds counts at
  // kSampleRate.
  Wave wave{in.channels(), std::vector<float>(in.frames() * in.channels())};
  in.readf(wave.values.data(), in.frames());
  return wave;
}

void Wave::WriteOgg(const std::filesystem::path& file) const {
  std::filesystem::create_directories(file.parent_path());
  SndfileHandle out(file, SFM_WRITE, SF_FORMAT_OGG | SF_FORMAT_VORBIS, channels, kSampleRate);
  double quality = 0.6;
  out.command(SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
  // The encoder puts what it is given on the stack.
  constexpr size_t kBlock = 4096;
  // A block must hold whole frames, and 4096 values do for one channel or two.
  for (size_t at = 0; at < values.size() && !out.error(); at += kBlock) {
    out.write(&values[at], static_cast<sf_count_t>(std::min(kBlock, values.size() - at)));
  }
  if (out.error()) throw std::runtime_error(file.native() + " cannot be written.");
}

float Wave::Seconds() const { return static_cast<float>(values.size()) / static_cast<float>(channels * kSampleRate); }

float Wave::Peak() const {
  return std::accumulate(values.begin(), values.end(), 0.f,
                         [](float peak, float v) { return std::max(peak, std::abs(v)); });
}

float Wave::Loudness() const {
  // Summed as a double, so that small squares are not lost in a long score. An empty wave would
  // divide zero by zero; BakeMusic checks the peak first.
  const double energy = std::inner_product(values.begin(), values.end(), values.begin(), 0.0);
  return static_cast<float>(std::sqrt(energy / static_cast<double>(values.size())));
}

void Wave::Scale(float gain) {
  for (float& value : values) value *= gain;
}

void Wave::Mix(const Wave& other, float startSeconds, float gain) {
  // Both waves need the same number of channels. The gap before a late start is filled with zeros.
  const size_t start = SamplesIn(startSeconds) * channels;
  values.resize(std::max(values.size(), start + other.values.size()));
  for (size_t i = 0; i < other.values.size(); ++i) values[start + i] += other.values[i] * gain;
}

void Wave::FoldInto(size_t samples) {
  const size_t length = samples * channels;
  // The length is a multiple of the channels, so left stays left. `samples` must be above 0, and a
  // shorter wave is padded with silence.
  for (size_t i = length; i < values.size(); ++i) values[i % length] += values[i];
  values.resize(length);
}

// Fit only for a loop, whose end runs on into its start: the seam moves to where there is the
// least energy. The wave needs at least 128 values, 64 on each side of a candidate.
void Wave::StartAtQuietest() {
  constexpr ptrdiff_t kReach = 64;
  const auto energyAround = [](auto at) { return std::inner_product(at - kReach, at + kReach, at - kReach, 0.f); };
  auto quietest = values.begin() + kReach;
  for (auto at = quietest; values.end() - at > kReach; at += kReach) {
    if (energyAround(at) < energyAround(quietest)) quietest = at;
  }
  std::ranges::rotate(values, quietest);
}

void Wave::TrimTail(float longestSeconds) {
  // Measured before the cut, at about 0.8% of the peak. In an all-zero wave nothing is below it,
  // so only the length limit applies.
  const float silence = Peak() * FromDecibels(-42);
  values.resize(std::min(values.size(), SamplesIn(longestSeconds) * channels));
  while (!values.empty() && std::abs(values.back()) < silence) values.pop_back();
  const size_t fade = values.size() / 4;
  for (size_t i = 0; i < fade; ++i) {
    // Counts back from the end, so the last value becomes 0 and the fade covers the last quarter.
    values[values.size() - 1 - i] *= SmoothStep(static_cast<float>(i) / static_cast<float>(fade));
  }
}

}  // namespace kelmo
