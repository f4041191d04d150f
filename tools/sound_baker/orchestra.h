#pragma once

#include <fluidsynth.h>

#include <map>
#include <memory>

#include "engine/io/text_table.h"
#include "wave.h"

namespace kelmo {

// The toy orchestra: the sampled instruments of the soundfont.
class Orchestra {
 public:
  struct Part {
    int instrument;
    float loudness;  // 0..1.
    int transposition;
    float pan;  // -1..1.
  };

  Orchestra();

  static int Instrument(const TextTable::Field& field, size_t index);

  // One dry note, in mono and at full scale.
  Wave PlayNote(int instrument, int key, float heldSeconds);

  // A score in stereo, in a room of this size (0..1). Its channels that have no part are left out.
  Wave PlayScore(const std::filesystem::path& midiFile, const std::map<int, Part>& parts, float room, double seconds);

 private:
  void Seat(int channel, int instrument);
  void Render(Wave& stereo, double seconds);

  std::unique_ptr<fluid_settings_t, void (*)(fluid_settings_t*)> settings_;
  std::unique_ptr<fluid_synth_t, void (*)(fluid_synth_t*)> synth_;
  int font_ = 0;
};

}  // namespace kelmo
