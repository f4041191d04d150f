#pragma once

#include <random>
#include <string_view>

#include "engine/math/curve.h"
#include "wave.h"

// The sounds that no instrument makes. A `pitch` gives a MIDI key, which may be fractional, over the sound's 0..1.
namespace kelmo::Synth {

using Chance = std::minstd_rand;

enum class Shape {
  Struck,  // At once, and dying away.
  Swell,   // Rising and falling, so that two that overlap by half are steady.
  Sung,    // Held, with soft ends.
};

// A round tone. `wobble` is the depth in semitones of a vibrato that dies away, as a spring's does.
Wave Tone(float seconds, const Curve& pitch, Shape shape, float wobble = 0);

// Air, through a resonance that follows the pitch.
Wave Noise(float seconds, const Curve& pitch, Shape shape, Chance& chance);

// A small wordless voice that moves through the given sounds, each one of "aeioum".
Wave Voice(float seconds, const Curve& pitch, std::string_view vowels);

}  // namespace kelmo::Synth
