/*
 * Builds effects and loops on demand from the text tables in sounds/. Find looks in a cache kept
 * for each type, then in the tables, and constructs the sound from its entry; Named does the same
 * but throws when there is none. A sound is shared by all who ask for its name, and so is its
 * record of which takes have been used.
 */
#include "world/audio/sounds.h"

#include <fmt/format.h>

#include <map>

#include "engine/math/random.h"
#include "engine/sound/audio_clip.h"

namespace kelmo {
namespace {

constexpr Vector2 kLoopFade{0.2f, 0.2f};

Vector2 PairOr(const TextTable::Entry& entry, std::string_view key, Vector2 fallback) {
  const TextTable::Field* field = entry.Find(key);
  return field ? field->ToVector2() : fallback;
}

RolloffMode RolloffOf(const TextTable::Entry& entry) {
  const std::string mode = entry.Text("rolloff", "logarithmic");
  if (mode == "logarithmic") return RolloffMode::Logarithmic;
  if (mode != "linear") entry.Fail("a rolloff is logarithmic or linear");
  return RolloffMode::Linear;
}

const TextTable::Entry* FindRecipe(std::string_view name) {
  // Loaded once, at the first lookup. If two tables hold the same name, the one listed first wins.
  static const std::vector<TextTable> tables = [] {
    std::vector<TextTable> loaded;
    for (const std::string& path : Assets::List("sounds")) loaded.push_back(TextTable::Load(path));
    return loaded;
  }();
  for (const TextTable& table : tables) {
    if (const TextTable::Entry* entry = table.Find(name)) return entry;
  }
  return nullptr;
}

template <class Sound>
const Sound* FindSound(std::string_view name) {
  // Adding to a std::map does not move its other elements, so pointers handed out earlier stay
  // valid.
  static std::map<std::string, Sound, std::less<>> sounds;
  if (const auto known = sounds.find(name); known != sounds.end()) return &known->second;
  const TextTable::Entry* recipe = FindRecipe(name);
  // The loop field alone decides the type, so asking for a loop by an effect's name gives null,
  // and the reverse too.
  if (!recipe || (recipe->Find("loop") != nullptr) != std::is_same_v<Sound, SALoop>) return nullptr;
  return &sounds.emplace(name, *recipe).first->second;
}

template <class Sound>
const Sound& Require(const Sound* sound, std::string_view kind, std::string_view name) {
  if (!sound) throw AssetError(fmt::format("The tables in sounds/ have no {} named {}.", kind, name));
  return *sound;
}

}  // namespace

// A range to vary in is the sound's wish to vary.
SABase::SABase(const TextTable::Entry& entry) : name_(entry.Name()) {
  Priority = entry.Int("priority", Priority);
  PitchOffset = entry.Float("shift", PitchOffset);
  RandomPitch = entry.Find("pitch") != nullptr;
  PitchRange = PairOr(entry, "pitch", PitchRange);
  BaseVolume = entry.Float("base", BaseVolume);
  RandomVolume = entry.Find("volume") != nullptr;
  VolumeRange = PairOr(entry, "volume", VolumeRange);
  DopplerLevel = entry.Float("doppler", DopplerLevel);
  VolumeRooloffMode = RolloffOf(entry);
  Distance = PairOr(entry, "distance", Distance);
  if (Distance.x <= 0 || Distance.y < Distance.x) entry.Fail("a distance runs from above 0 to no nearer");
  Spread = entry.Float("spread", Spread);
  const TextTable::Field* takes = entry.Find("takes");
  // An entry with three takes loads name.0.ogg to name.2.ogg; one without the field loads just
  // name.0.ogg.
  for (size_t take = 0; take < (takes ? takes->Size() : 1); ++take) {
    clips_.push_back(&AudioClip::Load(fmt::format("effects/{}.{}.ogg", name_, take)));
  }
  unusedClips_ = clips_;
}

const AudioClip* SABase::GetRandomClip() const {
  if (clips_.size() < 2) return clips_.empty() ? nullptr : clips_.front();
  // A new round starts with all takes, so the last of one round may also be the first of the next.
  if (unusedClips_.empty()) unusedClips_ = clips_;
  const AudioClip* clip = Random::Pick(unusedClips_);
  std::erase(unusedClips_, clip);
  return clip;
}

// The shift is added after the draw: a range of 0.9 to 1.1 with a shift of 0.2 gives 1.1 to 1.3,
// and no range gives 1.2.
float SABase::NextPitch() const { return (RandomPitch ? Random::Range(PitchRange.x, PitchRange.y) : 1) + PitchOffset; }

float SABase::NextVolume() const {
  // VolumeRange is 0 to 0 by default, so it may be used only when the entry gave a range.
  return BaseVolume * (RandomVolume ? Random::Range(VolumeRange.x, VolumeRange.y) : 1);
}

SAEffect::SAEffect(const TextTable::Entry& entry)
    : SABase(entry), Delay(entry.Float("delay", 0)), DontOverride(entry.Bool("keep")) {}

const SAEffect* SAEffect::Find(std::string_view name) { return FindSound<SAEffect>(name); }

const SAEffect& SAEffect::Named(std::string_view name) { return Require(Find(name), "effect", name); }

SALoop::SALoop(const TextTable::Entry& entry)
    : SABase(entry), LoopFallIn(PairOr(entry, "fade", kLoopFade).x), LoopFallOff(PairOr(entry, "fade", kLoopFade).y) {
  // SASource::OnUpdate divides by both times, so zero has to be refused here.
  if (LoopFallIn <= 0 || LoopFallOff <= 0) entry.Fail("a loop needs time to fade in and out");
}

const SALoop* SALoop::Find(std::string_view name) { return FindSound<SALoop>(name); }

const SALoop& SALoop::Named(std::string_view name) { return Require(Find(name), "loop", name); }

}  // namespace kelmo
