/*
 * Turns each recipe into one finished sound per take. BakeEffects makes a fresh Take for each
 * file, but shares one Orchestra among them, so the soundfont is opened once. A Take mixes the
 * recipe's layers into its wave, synthesized or played by the orchestra, then loops or trims the
 * result and sets its level. Notes are moved by the take's steps on their way through Key, and the
 * random numbers come from the take's own generator.
 */
#include <fmt/format.h>

#include "bake.h"
#include "engine/io/split.h"
#include "orchestra.h"
#include "synth.h"

namespace kelmo {
namespace {

using Field = TextTable::Field;
using Synth::Shape;

constexpr float kLoudestLevel = -7;  // Leaves room for the encoder's overshoot under -6 dBFS.

// Moves a key by steps of the music's scale, C D E G A, so that every take stays in tune.
int MoveAlongScale(int key, int steps) {
  // The string marks the scale's keys within an octave, from C. Only landing on a marked key uses
  // up a step: from E (64), one step up passes 65 and 66 and ends on G (67). With no steps a key
  // stays as it is, even off the scale, and a key of 0 or below is not moved.
  const auto inScale = [](int candidate) { return "x x x  x x  "[candidate % 12] == 'x'; };
  const int direction = steps > 0 ? 1 : -1;
  for (; steps != 0 && key > 0; steps -= inScale(key) ? direction : 0) key += direction;
  return key;
}

// One take of one recipe.
class Take {
 public:
  // The seed depends only on the take's number, so baking again draws the same numbers. It starts
  // at 1 because minstd_rand treats a seed of 0 as 1, which would make the first two takes draw
  // alike.
  Take(const TextTable& recipes, Orchestra& orchestra, int number)
      : recipes_(recipes), orchestra_(orchestra), chance_(number + 1) {}

  // Call this once for each Take, as the layers add up in wave_. The level is set last, because
  // folding and trimming can change the peak, and the check for silence comes before the division
  // by it.
  Wave Make(const TextTable::Entry& recipe, int steps) {
    AddLayers(recipe, steps);
    if (wave_.Peak() == 0) recipe.Fail("it makes no sound");
    if (const Field* loop = recipe.Find("loop")) {
      wave_.FoldInto(SamplesIn(loop->Float()));
      wave_.StartAtQuietest();
    } else {
      wave_.TrimTail(recipe.Float("length", 1.5f));
    }
    const float level = recipe.Float("level", -11);
    if (level > kLoudestLevel) recipe.Fail("it would startle");
    wave_.Scale(FromDecibels(level) / wave_.Peak());
    return wave_;
  }

 private:
  // Adds the layers of this recipe and, through "like", those of others. Only layers are
  // inherited: Make reads level, length and loop from the outer recipe. A new kind of layer needs
  // its key both in this list and in Layer, which returns an empty wave for the keys that make no
  // sound.
  void AddLayers(const TextTable::Entry& recipe, int steps) {
    recipe.AllowOnly({"level", "length",   "takes", "loop",   "pitch", "volume",  "shift",   "base",
                      "delay", "priority", "keep",  "fade",   "like",  "play",    "pop",     "boing",
                      "glide", "hum",      "puff",  "whoosh", "voice", "bubbles", "crackle", "sparkle"});
    for (const Field& field : recipe.Fields()) {
      // Set again for each field, because a "like" before it leaves its own steps here.
      steps_ = steps;
      if (field.Key() == "like") {
        // Steps add up: a take of 1 step that is like another recipe with 2 plays that one's notes
        // 3 steps up.
        AddLayers(recipes_[field.Text()], steps + (field.Size() > 1 ? field.Int(1) : 0));
      } else if (const Wave layer = Layer(field); !layer.values.empty()) {
        wave_.Mix(layer, field.Float(0), field.Float(2));
      }
    }
  }

  // A layer's words are its start, its length and its gain, and then what its kind needs.
  Wave Layer(const Field& field) {
    const std::string& kind = field.Key();
    const auto seconds = [&] { return field.Float(1); };
    const auto pop = [&](int key) {
      return Synth::Tone(0.06f, {{0, static_cast<float>(key - 7)}, {1, static_cast<float>(key + 3)}}, Shape::Struck);
    };
    const auto tick = [&](int key) {
      return Synth::Noise(0.02f, {{0, static_cast<float>(key)}}, Shape::Struck, chance_);
    };
    const auto chime = [&](int key) { return Synth::Tone(0.3f, {{0, static_cast<float>(key)}}, Shape::Struck); };

    if (kind == "play") return Phrase(field);
    if (kind == "pop") return Synth::Tone(seconds(), Pitch(field, 3), Shape::Struck);
    if (kind == "boing") return Synth::Tone(seconds(), Pitch(field, 3), Shape::Struck, 2.5f);
    if (kind == "glide") return Synth::Tone(seconds(), Pitch(field, 3), Shape::Sung);
    if (kind == "hum") return Synth::Tone(seconds(), Pitch(field, 3), Shape::Swell);
    if (kind == "puff") return Synth::Noise(seconds(), Pitch(field, 3), Shape::Struck, chance_);
    if (kind == "whoosh") return Synth::Noise(seconds(), Pitch(field, 3), Shape::Swell, chance_);
    if (kind == "voice") return Synth::Voice(seconds(), Pitch(field, 4), Vowels(field));
    if (kind == "bubbles") return Scatter(field, pop);
    if (kind == "crackle") return Scatter(field, tick);
    if (kind == "sparkle") return Scatter(field, chime);
    return {};
  }

  static std::string_view Vowels(const Field& field) {
    // Synth::Voice looks each letter up in its table of resonances, and a letter that is not there
    // would throw without naming the field.
    if (field.Text(3).find_first_not_of("aeioum") != std::string::npos) field.Fail("a voice knows only \"aeioum\"");
    return field.Text(3);
  }

  // "C5" and "F#4" are notes; a bare number is a drum, which does not move with the takes.
  int Key(const Field& field, std::string_view note) const {
    if (note.empty() || std::isdigit(note[0])) return RoundToInt(field.ParseFloat(note));
    const size_t letter = std::string_view("C D EF G A B").find(note[0]);
    if (letter == std::string_view::npos) field.Fail(fmt::format("\"{}\" is not a note", note));
    const int sharp = note.substr(1).starts_with('#') ? 1 : 0;
    // For "F#4" the letter's place is 5, the sharp adds 1 and the octave 12 * 5, which makes 66.
    // The spaces in the string above stand for the black keys.
    const int octave = RoundToInt(field.ParseFloat(note.substr(1 + sharp)));
    return MoveAlongScale(12 * (octave + 1) + static_cast<int>(letter) + sharp, steps_);
  }

  Curve Pitch(const Field& field, size_t first) const {
    std::vector<Curve::Key> keys{{0, static_cast<float>(Key(field, field.Text(first)))}};
    for (size_t i = first + 1; i < field.Size(); ++i) {
      // Spreads the notes evenly: of three, the second is at 0.5 and the third at 1. A single note
      // never gets here, so the divisor is not zero.
      const float progress = static_cast<float>(i - first) / static_cast<float>(field.Size() - 1 - first);
      keys.push_back({progress, static_cast<float>(Key(field, field.Text(i)))});
    }
    return Curve(std::move(keys));
  }

  // An instrument and its notes, one each `length` seconds: "C5+E5" is a chord and "-" a rest.
  Wave Phrase(const Field& field) {
    const int instrument = Orchestra::Instrument(field, 3);
    const float step = field.Float(1);
    Wave phrase;
    float time = 0;
    for (const std::string& chord : field.Words().subspan(4)) {
      for (const std::string_view note : Split(chord, '+')) {
        // A note rings on after its step and overlaps the next, as Mix lengthens the phrase when
        // needed. The layer's own gain is applied later, in AddLayers.
        if (note != "-") phrase.Mix(orchestra_.PlayNote(instrument, Key(field, note), step), time, 1);
      }
      time += step;
    }
    return phrase;
  }

  // A number of small sounds, spread unevenly over the length, on notes of the scale between two others.
  Wave Scatter(const Field& field, auto make) {
    const auto share = [&] { return static_cast<float>(chance_() % 1000) / 1000; };
    const int count = field.Int(3);
    const auto low = static_cast<float>(Key(field, field.Text(4)));
    const auto high = static_cast<float>(Key(field, field.Text(5)));
    Wave scattered;
    for (int i = 0; i < count; ++i) {
      // Each sound starts within the first 80% of its own slot, and the first exactly at the
      // layer's start. Of 4 in one second, the third falls between 0.5 and 0.7.
      const float time =
          field.Float(1) * (static_cast<float>(i) + (i > 0 ? 0.8f * share() : 0)) / static_cast<float>(count);
      // One key down and one step up gives the nearest scale key that is not lower: 64 stays 64,
      // and 65 becomes 67.
      const Wave one = make(MoveAlongScale(RoundToInt(Lerp(low, high, share())) - 1, 1));
      scattered.Mix(one, time, 0.5f + share() / 2);
    }
    return scattered;
  }

  const TextTable& recipes_;
  Orchestra& orchestra_;
  Synth::Chance chance_;
  int steps_ = 0;
  Wave wave_;
};

}  // namespace

void BakeEffects(const TextTable& recipes, const std::filesystem::path& folder) {
  Orchestra orchestra;
  for (const TextTable::Entry& recipe : recipes.Entries()) {
    const Field* takes = recipe.Find("takes");
    // The words of "takes" are steps, while the file name carries the take's index. Without the
    // field there is one unmoved take.
    for (int take = 0; take < (takes ? std::ssize(takes->Words()) : 1); ++take) {
      const Wave wave = Take(recipes, orchestra, take).Make(recipe, takes ? takes->Int(take) : 0);
      wave.WriteOgg(folder / fmt::format("{}.{}.ogg", recipe.Name(), take));
    }
  }
}

}  // namespace kelmo
