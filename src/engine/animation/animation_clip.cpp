/*
 * Turns the text of a clip file into AnimationClips. The ClipFile constructor reads the entries in
 * order, and ReadClip settles a clip's length before its other fields, because keys and events are
 * measured against it. Each remaining field goes through ReadTracks and ReadTrack to ReadWave or
 * ReadKeys, or to ReadEvents. Bad notation is reported through Fail on the field or entry at
 * fault. Loaded files are kept, and players borrow their clips by pointer.
 */
#include "engine/animation/animation_clip.h"

#include <fmt/format.h>

#include <filesystem>
#include <map>

#include "engine/io/files.h"
#include "engine/io/split.h"

namespace kelmo {
namespace {

using Field = TextTable::Field;
using Words = std::span<const std::string>;

// In the order of Channel: ReadTracks casts a name's position here to the enum, so both must
// change together.
constexpr std::array<std::string_view, kChannelCount> kChannelNames = {"x",     "y",  "z",  "pitch",  "yaw",   "turn",
                                                                       "scale", "sx", "sy", "squash", "alpha", "show"};
constexpr int kKeysPerWave = 16;

// Samples a sine into evenly spaced keys. "0.5" alone means one cycle about the rest value: 17
// keys, of which the fifth, at time 0.25, lies 0.5 above the centre. The check on the count comes
// first because the numbers are written over an array of four defaults.
std::vector<Curve::Key> ReadWave(const Field& field, Words numbers, Channel channel) {
  if (numbers.empty() || numbers.size() > 4) field.Fail("a wave is: amplitude [cycles [phase [centre]]]");
  std::array values = {0.f, 1.f, 0.f, RestValue(channel)};
  std::ranges::transform(numbers, values.begin(), [&](const std::string& word) { return field.ParseFloat(word); });
  const auto [amplitude, cycles, phase, centre] = values;
  if (cycles <= 0 || cycles > 100) field.Fail("a wave has more than 0 and at most 100 cycles");

  // One key more than there are steps, so that both ends are keyed: 1.5 cycles give 24 steps and
  // 25 keys. As cycles is above 0 there are at least two keys, and the division below is never by
  // zero.
  std::vector<Curve::Key> keys(CeilToInt(cycles * kKeysPerWave) + 1);
  for (size_t i = 0; i < keys.size(); ++i) {
    const float time = static_cast<float>(i) / static_cast<float>(keys.size() - 1);
    // The phase is in whole cycles, so 0.25 starts the wave at its peak.
    keys[i] = {time, centre + amplitude * std::sin((time * cycles + phase) * 2 * kPi)};
  }
  return keys;
}

std::vector<Curve::Key> ReadKeys(const Field& field, Words words, float length) {
  if (words.empty()) field.Fail("the line has no values");
  std::vector<Curve::Key> keys;
  for (const std::string& word : words) {
    constexpr std::string_view kEases = ":/|";
    const size_t split = word.find_first_of(kEases);
    // Without a time of its own a key is spaced by its position among all the words: "0 1 0" lies
    // at 0, 0.5 and 1. The max keeps a single key at 0 instead of dividing by zero.
    Curve::Key key{static_cast<float>(keys.size()) / std::max(1.f, static_cast<float>(words.size() - 1))};
    if (split != std::string::npos) {
      // Times are written in seconds and stored as a share of the clip: 0.5 in a clip of 2 seconds
      // becomes 0.25.
      key.time = field.ParseFloat(word.substr(0, split)) / length;
      // The position of the mark in kEases is the enum's value, so the marks must stay in the
      // order of Curve::Ease.
      key.ease = static_cast<Curve::Ease>(kEases.find(word[split]));
    }
    if (!keys.empty() && key.time < keys.back().time) field.Fail(fmt::format("the key \"{}\" is out of order", word));
    // In a word without a mark, split is npos, and adding 1 wraps it to 0, so the whole word is
    // the value.
    key.value = field.ParseFloat(word.substr(split + 1));
    keys.push_back(key);
  }
  return keys;
}

AnimationClip::Track ReadTrack(const Field& field, Channel channel, const AnimationClip& clip) {
  AnimationClip::Track track{.channel = channel};
  auto ease = channel == Channel::Show ? Curve::Ease::Step : Curve::Ease::Smooth;
  Words words = field.Words();
  // Options are peeled off the end, in whatever order they stand: "0 1 0 shift 0.25 linear" leaves
  // "0 1 0". The last remaining word is never taken for an option.
  while (words.size() > 1) {
    if (words.back() == "linear" || words.back() == "step") {
      ease = words.back() == "step" ? Curve::Ease::Step : Curve::Ease::Linear;
      words = words.first(words.size() - 1);
    } else if (words[words.size() - 2] == "shift") {
      track.shift = field.ParseFloat(words.back());
      words = words.first(words.size() - 2);
    } else {
      break;
    }
  }

  auto keys = field.Text() == "wave" ? ReadWave(field, words.subspan(1), channel) : ReadKeys(field, words, clip.length);
  // Smooth counts as no choice, so the ease of the line replaces it, while a key marked with
  // another ease keeps its own.
  for (Curve::Key& key : keys)
    if (key.ease == Curve::Ease::Smooth) key.ease = ease;
  track.curve = Curve(std::move(keys));
  if (clip.looping) track.curve.CloseLoop();
  return track;
}

void ReadTracks(const Field& field, AnimationClip& clip) {
  const std::string_view key = field.Key();
  // The last dot divides the key, so object names may contain dots: "Arm.L.turn" is the channel
  // turn of "Arm.L".
  const size_t dot = key.rfind('.');
  const auto* name = std::ranges::find(kChannelNames, key.substr(dot + 1));
  if (dot == std::string_view::npos || name == kChannelNames.end()) {
    field.Fail(fmt::format("\"{}\" is not Object.channel, with one of {}", key, fmt::join(kChannelNames, ", ")));
  }
  AnimationClip::Track track = ReadTrack(field, static_cast<Channel>(name - kChannelNames.begin()), clip);
  for (const std::string_view object : Split(key.substr(0, dot), ',')) {
    track.object = object;
    // A later line replaces an earlier or inherited track of the same object and channel. If both
    // stayed, the player would add them up.
    std::erase_if(clip.tracks, [&](const auto& old) { return old.object == object && old.channel == track.channel; });
    clip.tracks.push_back(track);
  }
}

std::vector<AnimationEvent> ReadEvents(const Field& field, float length) {
  std::vector<AnimationEvent> events;
  for (const std::string& word : field.Words()) {
    const auto parts = Split(word, ':');
    if (parts.size() < 2 || parts.size() > 3) field.Fail(fmt::format("\"{}\" is not seconds:Name[:number]", word));
    const float time = field.ParseFloat(parts[0]);
    if (time < 0 || time > length) field.Fail(fmt::format("\"{}\" lies outside the clip", word));
    // The number is optional, 0 if left out, and rounded to a whole one. Both ends of the clip are
    // valid times.
    events.push_back({time, std::string(parts[1]), parts.size() == 3 ? RoundToInt(field.ParseFloat(parts[2])) : 0});
  }
  return events;
}

}  // namespace

ClipFile::ClipFile(TextTable table) : table_(std::move(table)) {
  for (const TextTable::Entry& entry : table_.Entries()) {
    if (entry.Name() == kAnimatorEntry) continue;
    // Find sees only the clips read so far, which is also why "like" can name none but an earlier
    // clip.
    if (Find(entry.Name())) entry.Fail("there is a clip of this name already");
    clips_.push_back(ReadClip(entry));
  }
}

const ClipFile& ClipFile::Load(std::string_view name) {
  // Kept by where the file lies, so that a game pointed at other assets never plays the clips it read before.
  static std::map<std::filesystem::path, ClipFile> files;
  const std::string path = fmt::format("clips/{}.txt", name);
  std::filesystem::path file = Assets::Root() / path;
  if (const auto found = files.find(file); found != files.end()) return found->second;
  // A map never moves its elements, so references and borrowed clips stay valid as more files are
  // added. If reading throws, nothing is stored and the next call reads the file again.
  return files.emplace(std::move(file), TextTable::Load(path)).first->second;
}

const AnimationClip* ClipFile::Find(std::string_view name) const {
  const auto found = std::ranges::find(clips_, name, &AnimationClip::name);
  return found == clips_.end() ? nullptr : &*found;
}

AnimationClip ClipFile::ReadClip(const TextTable::Entry& entry) const {
  AnimationClip clip;
  const Field* like = entry.Find("like");
  if (like) {
    const AnimationClip* original = Find(like->Text());
    if (!original) like->Fail(fmt::format("no earlier clip is called \"{}\"", like->Text()));
    // A full copy with tracks, events, length and looping. The fields of this entry then change
    // what they name.
    clip = *original;
  }
  clip.name = entry.Name();

  if (const Field* timing = entry.Find("loop") ? entry.Find("loop") : entry.Find("once")) {
    if (timing->Float() <= 0) timing->Fail("the length must be above 0");
    // Events are in seconds and must be stretched before the old length is overwritten: one at 1
    // of 2 seconds moves to 2 when the new length is 4. Tracks are stored as shares of the clip
    // and need no change.
    for (AnimationEvent& event : clip.events) event.time = event.time / clip.length * timing->Float();
    clip.length = timing->Float();
    clip.looping = timing->Key() == "loop";
  } else if (!like) {
    entry.Fail(R"("loop" or "once" must give the length)");
  }

  for (const Field& field : entry.Fields()) {
    if (field.Key() == "events") {
      // Replaces the inherited events as a whole rather than adding to them.
      clip.events = ReadEvents(field, clip.length);
    } else if (field.Key() != "like" && field.Key() != "loop" && field.Key() != "once") {
      ReadTracks(field, clip);
    }
  }
  return clip;
}

}  // namespace kelmo
