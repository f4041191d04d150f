#pragma once

#include <filesystem>
#include <span>
#include <vector>

namespace kelmo {

inline constexpr int kSampleRate = 44100;

// Sound as it is being made. The channels are interleaved.
struct Wave {
  int channels = 1;
  std::vector<float> values;

  static Wave Read(const std::filesystem::path& file);
  void WriteOgg(const std::filesystem::path& file) const;

  float Seconds() const;
  float Peak() const;
  float Loudness() const;  // The root of the mean square.

  void Scale(float gain);
  void Mix(const Wave& other, float startSeconds, float gain);

  // Wraps what rings on past this many samples round to the start, which makes a loop with no seam.
  void FoldInto(size_t samples);

  // Turns a mono loop round so that its ends meet where it is quietest: the encoder is least exact at the ends.
  void StartAtQuietest();

  // Cuts off the tail that nobody can hear, or that lasts longer than this, and fades what is left.
  void TrimTail(float longestSeconds);
};

size_t SamplesIn(double seconds);
float FromDecibels(float decibels);

}  // namespace kelmo
