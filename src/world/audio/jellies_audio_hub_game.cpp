/*
 * Resolves effects by name while the hub is being constructed and files each one under the hash of
 * its name, so that a stored id can be turned back into the effect.
 */
#include "world/audio/jellies_audio_hub_game.h"

#include "engine/io/log.h"
#include "framework/values/hash_code.h"

namespace kelmo {

int32_t JelliesAudioHubGame::GetSoundIdFromName(std::string_view name) { return HashCode::StringToHash(name); }

const SAEffect* JelliesAudioHubGame::GetSoundEffectFromId(int32_t id) const {
  const auto found = idToSoundLookup_.find(id);
  if (found != idToSoundLookup_.end()) return found->second;
  Log::Error("Unable to find SAEffect in lookup table.");
  return nullptr;
}

const SAEffect* JelliesAudioHubGame::Effect(std::string_view name) {
  const SAEffect* effect = &SAEffect::Named(name);
  // emplace keeps the first entry, so on a repeated hash the later effect still reaches its field,
  // but its id finds the earlier one.
  if (!idToSoundLookup_.emplace(GetSoundIdFromName(name), effect).second) {
    Log::Error("Unable to add SAEffect to lookup table, as key already exists for name {}", name);
  }
  return effect;
}

std::array<const SAEffect*, 6> JelliesAudioHubGame::TabEffects() {
  std::array<const SAEffect*, 6> effects{};
  for (size_t tab = 0; tab < effects.size(); ++tab) {
    effects[tab] = &SAEffect::Named(fmt::format("InventoryTabSelected/{}", tab));
  }
  return effects;
}

}  // namespace kelmo
