/*
 * Drives FluidSynth without an audio device: whoever calls Render pulls the samples out, and that
 * alone moves time on. PlayNote gives single dry notes, while PlayScore lets a MIDI player feed
 * its events through Performance::Hear. Both choose an instrument for a channel through Seat
 * before a note sounds there. The synthesizer keeps its channels, reverb and sounding notes
 * between calls.
 */
#include "orchestra.h"

namespace kelmo {
namespace {

// Doubles as the drums' instrument number, just past the programs 0 to 127, and as the bank that
// holds their kit.
constexpr int kDrums = 128;

// Their General MIDI programs.
const std::map<std::string_view, int> kInstruments{
    {"piano", 0},      {"celesta", 8},    {"glockenspiel", 9}, {"musicbox", 10},   {"vibraphone", 11},
    {"marimba", 12},   {"xylophone", 13}, {"bells", 14},       {"guitar", 24},     {"bass", 32},
    {"pizzicato", 45}, {"harp", 46},      {"strings", 49},     {"choir", 53},      {"tuba", 58},
    {"bassoon", 70},   {"clarinet", 71},  {"flute", 73},       {"panflute", 75},   {"ocarina", 79},
    {"pad", 89},       {"kalimba", 108},  {"steeldrum", 114},  {"woodblock", 115}, {"drums", kDrums}};

constexpr int kVolumeControl = 7;
constexpr int kPanControl = 10;
constexpr int kReverbControl = 91;
constexpr int kNoteOff = 0x80;
constexpr int kNoteOn = 0x90;

fluid_synth_t* NewSynth(fluid_settings_t* settings) {
  for (const int level : {FLUID_WARN, FLUID_INFO}) fluid_set_log_function(level, nullptr, nullptr);
  fluid_settings_setnum(settings, "synth.sample-rate", kSampleRate);
  // Samples are loaded when a channel selects a preset, not with the whole soundfont.
  fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
  fluid_settings_setint(settings, "synth.lock-memory", 0);
  // PlayNote uses the instrument's number as its channel, up to 128 for the drums, so it needs
  // 129. The count must be a multiple of 16, and 144 is the next.
  fluid_settings_setint(settings, "synth.midi-channels", 144);
  fluid_settings_setint(settings, "synth.chorus.active", 0);
  // Otherwise the player would reset the synthesizer as it starts, and undo the seats and controls
  // that PlayScore has just set.
  fluid_settings_setint(settings, "player.reset-synth", 0);
  return new_fluid_synth(settings);
}

struct Performance {
  fluid_synth_t* synth;
  const std::map<int, Orchestra::Part>& parts;

  // Only the notes are taken from the score; who plays them is the arrangement's to say.
  static int Hear(void* self, fluid_midi_event_t* event) {
    const auto& [synth, parts] = *static_cast<Performance*>(self);
    const int type = fluid_midi_event_get_type(event);
    const auto part = parts.find(fluid_midi_event_get_channel(event));
    // FLUID_OK without passing the event on drops it, so the score's own program changes and
    // volumes never reach the synthesizer.
    if (part == parts.end() || (type != kNoteOn && type != kNoteOff)) return FLUID_OK;
    // A note-on with velocity 0 is a note-off. Both get the same transposition, or the note would
    // not be found again to end it.
    fluid_synth_noteon(synth, part->first, fluid_midi_event_get_key(event) + part->second.transposition,
                       type == kNoteOn ? fluid_midi_event_get_velocity(event) : 0);
    return FLUID_OK;
  }
};

}  // namespace

// The members are built in the order of their declaration and destroyed in reverse, so the
// synthesizer goes before the settings it uses. The 0 for sfload assigns no presets, and so
// PlayNote can tell an unseated channel by its missing preset.
Orchestra::Orchestra()
    : settings_(new_fluid_settings(), &delete_fluid_settings),
      synth_(NewSynth(settings_.get()), &delete_fluid_synth),
      font_(fluid_synth_sfload(synth_.get(), KELMO_SOUNDFONT, 0)) {
  if (font_ == FLUID_FAILED) throw std::runtime_error("The soundfont " KELMO_SOUNDFONT " cannot be read.");
}

int Orchestra::Instrument(const TextTable::Field& field, size_t index) {
  const auto found = kInstruments.find(field.Text(index));
  if (found == kInstruments.end()) field.Fail("there is no instrument named " + field.Text(index));
  return found->second;
}

void Orchestra::Seat(int channel, int instrument) {
  const bool drums = instrument == kDrums;
  fluid_synth_program_select(synth_.get(), channel, font_, drums ? kDrums : 0, drums ? 0 : instrument);
}

void Orchestra::Render(Wave& stereo, double seconds) {
  const size_t start = stereo.values.size();
  const size_t samples = SamplesIn(seconds);
  stereo.values.resize(start + 2 * samples);
  // Taken after the resize, which may move the values. Left and right are written alternately,
  // each in steps of 2.
  float* out = stereo.values.data() + start;
  fluid_synth_write_float(synth_.get(), static_cast<int>(samples), out, 0, 2, out, 1, 2);
}

Wave Orchestra::PlayNote(int instrument, int key, float heldSeconds) {
  constexpr int kVelocity = 84;
  constexpr float kRelease = 0.6f;
  // Each keeps a channel of its own, because taking a seat loads all its samples.
  const int channel = instrument;
  if (!fluid_synth_get_channel_preset(synth_.get(), channel)) Seat(channel, instrument);
  // Group -1 means all of them. This object's reverb stays off afterwards; PlayScore does not turn
  // it on.
  fluid_synth_reverb_on(synth_.get(), -1, 0);

  Wave stereo{2};
  fluid_synth_noteon(synth_.get(), channel, key, kVelocity);
  Render(stereo, heldSeconds);
  fluid_synth_noteoff(synth_.get(), channel, key);
  Render(stereo, kRelease);
  // Cuts what still rings, so that it does not leak into the next note.
  fluid_synth_all_sounds_off(synth_.get(), -1);

  Wave mono;
  for (size_t i = 0; i < stereo.values.size(); i += 2) mono.values.push_back(stereo.values[i] + stereo.values[i + 1]);
  if (mono.Peak() > 0) mono.Scale(1 / mono.Peak());
  mono.TrimTail(heldSeconds + kRelease);
  return mono;
}

Wave Orchestra::PlayScore(const std::filesystem::path& midiFile, const std::map<int, Part>& parts, float room,
                          double seconds) {
  fluid_synth_set_reverb_group_roomsize(synth_.get(), -1, room);
  fluid_synth_set_reverb_group_damp(synth_.get(), -1, 0.4);
  for (const auto& [channel, part] : parts) {
    Seat(channel, part.instrument);
    fluid_synth_cc(synth_.get(), channel, kVolumeControl, RoundToInt(127 * part.loudness));
    // -1 becomes 1, the middle 64 and 1 becomes 127.
    fluid_synth_cc(synth_.get(), channel, kPanControl, RoundToInt(64 + 63 * part.pan));
    fluid_synth_cc(synth_.get(), channel, kReverbControl, RoundToInt(110 * room));
  }

  // Declared before the player, and so destroyed after it, because the player's callback holds its
  // address.
  Performance performance{synth_.get(), parts};
  const std::unique_ptr<fluid_player_t, void (*)(fluid_player_t*)> player(new_fluid_player(synth_.get()),
                                                                          &delete_fluid_player);
  fluid_player_set_playback_callback(player.get(), &Performance::Hear, &performance);
  fluid_player_add(player.get(), midiFile.c_str());
  fluid_player_play(player.get());
  Wave stereo{2};
  Render(stereo, seconds);
  return stereo;
}

}  // namespace kelmo
