/*
 * Computes sounds sample by sample. Tone, Noise and Voice each hand Generate a function that turns
 * progress into a raw sample, and Generate shapes it with an envelope and scales the whole to a
 * peak of 1. These functions keep a phase or a filter's state between calls, so they must be
 * called once for each sample, in order.
 */
#include "synth.h"

#include <array>

#include "engine/math/math.h"

namespace kelmo::Synth {
namespace {

constexpr float kTurn = 2 * kPi;

// Key 69 is 440 Hz, and 12 keys less, 57, is 220 Hz.
float Hertz(float key) { return 440 * std::exp2((key - 69) / 12); }

float Envelope(Shape shape, float progress, float seconds) {
  const float time = progress * seconds;
  switch (shape) {
    case Shape::Struck:
      // The attack takes 4 ms whatever the length, but the decay stretches with the sound, and the
      // last quarter fades out.
      return SmoothStep(time / 0.004f) * std::exp(-3.5f * progress) * SmoothStep((1 - progress) * 4);
    case Shape::Swell:
      // Half a length apart, two of these are a sine and a cosine, whose squares add up to 1.
      return std::sin(kPi * progress);
    case Shape::Sung:
      return SmoothStep(time / 0.02f) * (1 - 0.3f * progress) * SmoothStep((1 - progress) * 3);
  }
  return 0;
}

// Calls `sample` with each moment's progress, and brings the result to full scale.
Wave Generate(float seconds, Shape shape, auto sample) {
  Wave wave{1, std::vector<float>(SamplesIn(seconds))};
  for (size_t i = 0; i < wave.values.size(); ++i) {
    const float progress = static_cast<float>(i) / static_cast<float>(wave.values.size());
    wave.values[i] = sample(progress) * Envelope(shape, progress, seconds);
  }
  if (wave.Peak() > 0) wave.Scale(1 / wave.Peak());
  return wave;
}

// The two resonances of a small mouth, in hertz.
Vector2 Formants(std::string_view vowels, float progress) {
  constexpr std::string_view kLetters = "aeioum";
  constexpr std::array<Vector2, 6> kFormants{
      {{1000, 1550}, {650, 2400}, {400, 3000}, {600, 1050}, {400, 850}, {280, 300}}};
  const auto at = [&](size_t index) { return kFormants.at(kLetters.find(vowels[std::min(index, vowels.size() - 1)])); };
  // For "aei" at 0.75 the place is 1.5, halfway from "e" to "i": 525 and 2700 Hz. Past the last
  // letter, `at` repeats it, so a single letter holds still.
  const float place = progress * static_cast<float>(vowels.size() - 1);
  const auto index = static_cast<size_t>(place);
  return Lerp(at(index), at(index + 1), SmoothStep(place - std::floor(place)));
}

}  // namespace

Wave Tone(float seconds, const Curve& pitch, Shape shape, float wobble) {
  constexpr float kWobblesASecond = 17;
  float phase = 0;
  return Generate(seconds, shape, [&](float progress) {
    const float bend = wobble * (1 - progress) * std::sin(kTurn * kWobblesASecond * progress * seconds);
    // Adding up the phase keeps the wave unbroken while the pitch moves. Wrapping it keeps the
    // float precise, and does not disturb the overtones, which are whole multiples.
    phase = std::fmod(phase + kTurn * Hertz(pitch.Evaluate(progress) + bend) / kSampleRate, kTurn);
    // The overtones are what a tablet's small speaker makes a low note from.
    return std::sin(phase) + 0.22f * std::sin(2 * phase) + 0.07f * std::sin(3 * phase);
  });
}

Wave Noise(float seconds, const Curve& pitch, Shape shape, Chance& chance) {
  constexpr float kDamping = 0.7f;
  constexpr float kHighestHertz = 6000;  // The filter is not stable much above this, and it would only hiss.
  float low = 0;
  float band = 0;
  float soft = 0;
  return Generate(seconds, shape, [&](float progress) {
    const float white = static_cast<float>(chance()) / static_cast<float>(Chance::max()) - 0.5f;
    const float tuning = 2 * std::sin(kPi * std::min(Hertz(pitch.Evaluate(progress)), kHighestHertz) / kSampleRate);
    // A state-variable filter: `low` and `band` carry over from sample to sample, and the order of
    // these updates matters. `soft` then takes more of the hiss off the band.
    low += tuning * band;
    band += tuning * (white - low - kDamping * band);
    soft += (band - soft) * std::min(tuning, 1.f);
    return soft;
  });
}

Wave Voice(float seconds, const Curve& pitch, std::string_view vowels) {
  constexpr int kHarmonics = 14;
  constexpr float kResonanceWidth = 220;
  float phase = 0;
  return Generate(seconds, Shape::Sung, [&](float progress) {
    const float hertz = Hertz(pitch.Evaluate(progress) + 0.25f * std::sin(kTurn * 7 * progress * seconds));
    phase = std::fmod(phase + kTurn * hertz / kSampleRate, kTurn);
    const Vector2 formants = Formants(vowels, progress);
    float sum = 0.5f * std::sin(phase);
    for (int harmonic = 1; harmonic <= kHarmonics; ++harmonic) {
      const auto number = static_cast<float>(harmonic);
      // A harmonic on a resonance counts fully, and one 220 Hz away by half. At 500 Hz an "a" gets
      // most from the second and third, near 1000 and 1550.
      const Vector2 distance = (hertz * number - formants) / kResonanceWidth;
      const Vector2 resonance = 1.f / (1.f + distance * distance);
      sum += (resonance.x + 0.6f * resonance.y) * std::sin(number * phase) / std::sqrt(number);
    }
    return sum;
  });
}

}  // namespace kelmo::Synth
