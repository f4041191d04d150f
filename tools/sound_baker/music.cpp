/*
 * Renders a score once for each arrangement and makes each rendering a loop of exactly the score's
 * length. The parts come from the arrangement, the notes from the MIDI file, and beats and tempo
 * from the table's first entry, which the loop over arrangements skips.
 */
#include "bake.h"
#include "orchestra.h"

namespace kelmo {
namespace {

constexpr double kRingingSeconds = 5;
constexpr float kLoudness = -25;
// This wins over kLoudness: a wave whose peak is more than 17 dB above its loudness ends up
// quieter than -25 dB.
constexpr float kHighestPeak = -8;

std::map<int, Orchestra::Part> ReadParts(const TextTable::Entry& arrangement) {
  arrangement.AllowOnly({"room", "voice"});
  std::map<int, Orchestra::Part> parts;
  for (const TextTable::Field& field : arrangement.Fields()) {
    if (field.Key() != "voice") continue;
    // Voices count channels from 1 and the synthesizer from 0. A second voice for a channel
    // replaces the first.
    parts[field.Int(0) - 1] = {Orchestra::Instrument(field, 1), field.Float(2), field.Int(3), field.Float(4)};
  }
  return parts;
}

}  // namespace

void BakeMusic(const TextTable& arrangements, const std::filesystem::path& midiFile,
               const std::filesystem::path& folder) {
  const TextTable::Entry& score = arrangements[""];
  // 64 beats at 120 a minute last 32 seconds. 37 are rendered, and the fold below adds the last 5
  // to the beginning, so the ringing carries over the seam.
  const double seconds = score["beats"].Float() * 60.0 / score["tempo"].Float();
  for (const TextTable::Entry& arrangement : arrangements.Entries().subspan(1)) {
    Wave wave =
        Orchestra().PlayScore(midiFile, ReadParts(arrangement), arrangement["room"].Float(), seconds + kRingingSeconds);
    if (wave.Peak() == 0) arrangement.Fail("it makes no sound");
    wave.FoldInto(SamplesIn(seconds));
    // Equally loud, so that a cross-fade between two arrangements changes only their colour.
    wave.Scale(std::min(FromDecibels(kLoudness) / wave.Loudness(), FromDecibels(kHighestPeak) / wave.Peak()));
    wave.WriteOgg(folder / (arrangement.Name() + ".ogg"));
  }
}

}  // namespace kelmo
