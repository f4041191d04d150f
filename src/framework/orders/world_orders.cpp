/*
 * These are the stages of the orders that change a world. A pickup triggers its object and later
 * deletes it; a spawn waits out its delay, then for its realm to be current, and then tries to
 * place something. Answering Working means another try at the next Process, and Done ends the
 * order whether or not anything was placed. Saved fields have no names, so each ReadState must
 * follow the sequence of its WriteState.
 */
#include "framework/orders/world_orders.h"

#include "characters/objects/jelly_object.h"
#include "characters/objects/jobject_hub.h"
#include "engine/io/log.h"
#include "framework/persistence/stored_values.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/simply_audio.h"
#include "world/effects/particle_hub.h"
#include "world/jellies.h"
#include "world/jelly/jelly_manager.h"
#include "world/model/realm.h"
#include "world/model/world.h"

namespace kelmo {

void PickupOrder::Init(JellyObject& jobject) {
  // Shares ownership, so the object outlives its other holders until OnReady. shared_from_this
  // needs an object that a shared_ptr owns already.
  jobject_ = jobject.shared_from_this();
  jobject.RemoveCollider(Jellies::CurrentRealm());
}

void PickupOrder::OnNew() { jobject_->MagicTrigger(); }

void PickupOrder::OnReady() {
  // Moving the pointer out leaves the order without a hold on the object, while the local one
  // keeps it alive for Center() after the deletion.
  const std::shared_ptr<JellyObject> collected = std::move(jobject_);
  Jellies::CurrentRealm().DeleteObject(*collected, kDeleteQuietly);
  Jellies::Particles().FireEffect(Jellies::Particles().ObjectCollected, collected->Center());
}

void SpawnOrder::SetPlace(int realm, Vector2 position) {
  realm_ = realm;
  position_ = position;
}

void SpawnOrder::WritePlace(ByteWriter& writer) const {
  StoredValues::WritePosition(position_, writer);
  writer.WriteInt32(realm_);
}

bool SpawnOrder::ReadPlace(ByteReader& reader) {
  const std::optional<Vector2> position = StoredValues::ReadPosition(reader);
  // The realm is read even when the position is invalid, to keep the reader in step with the data.
  // The zero position is only a filler, as the false answer makes Order::Read mark the order
  // complete.
  SetPlace(reader.ReadInt32(), position.value_or(Vector2()));
  return position.has_value();
}

Order::StageState SpawnOrder::Executing() {
  return Jellies::CurrentRealm().Id() == realm_ ? SpawnAt(position_) : StageState::Working;
}

void SpawnObjectOrder::Init(JObjectType objectType, int realm, Vector2 position, float spawnDelay) {
  SetDelay(spawnDelay);
  SetPlace(realm, position);
  objectType_ = objectType;
}

Order::StageState SpawnObjectOrder::SpawnAt(Vector2 position) {
  // Built on the first try and kept in the order, so a retry repeats only the attempt to add it.
  if (!jobject_) {
    const JObjectBlueprint* blueprint = Jellies::JObjects().BlueprintForType(objectType_);
    jobject_ = std::make_shared<JellyObject>();
    // Without a usable blueprint the order ends and nothing is spawned.
    if (!blueprint || !jobject_->SetBlueprint(blueprint)) return StageState::Done;
    jobject_->Collider().SetPosition(position);
  }

  const auto result =
      Jellies::CurrentRealm().TryAddObject(*jobject_, {.asNew = true, .asTapCreated = true},
                                           {.failOnCharacter = true, .failOnObject = true, .failOnJelly = true});
  switch (result) {
    // A character may walk away, so the order tries again. An object or a jelly in the way ends it
    // with nothing added.
    case Realm::AddObjectResult::CharacterBlockedCreation:
      return StageState::Working;
    case Realm::AddObjectResult::Success:
    case Realm::AddObjectResult::ObjectBlockedCreation:
    case Realm::AddObjectResult::JellyBlockedCreation:
      return StageState::Done;
    default:
      Log::Error("SpawnObjectOrder failed to add object due to unhandled error: {}", ToString(result));
      return StageState::Working;
  }
}

bool SpawnObjectOrder::IsKnown() const {
  const int type = static_cast<int>(objectType_);
  // Types count from 1, so 0 is unknown and kJObjectTypeCount itself is still valid.
  return type > 0 && type <= kJObjectTypeCount;
}

void SpawnObjectOrder::WriteState(ByteWriter& writer) const {
  DelayedOrder::WriteState(writer);
  writer.WriteInt32(static_cast<int>(objectType_));
  WritePlace(writer);
}

bool SpawnObjectOrder::ReadState(ByteReader& reader) {
  DelayedOrder::ReadState(reader);
  objectType_ = static_cast<JObjectType>(reader.ReadInt32());
  return ReadPlace(reader);
}

void SpawnJellyOrder::Init(std::int64_t jellyData, int realm, Vector2 position, float spawnDelay, int sfxOnSpawnId,
                           JellyAnimationFlag animation) {
  SetDelay(spawnDelay);
  SetPlace(realm, position);
  jellyData_ = jellyData;
  sfxOnSpawnId_ = sfxOnSpawnId;
  animation_ = animation;
}

Order::StageState SpawnJellyOrder::SpawnAt(Vector2 position) {
  JellyManager& jellies = Jellies::JellyManager();
  // As with objects, a character on the spot delays the jelly, while any other obstacle drops the
  // order.
  if (!jellies.IsAllowedToSpawn(position))
    return jellies.IsCharacterOccupying(position) ? StageState::Working : StageState::Done;

  const auto result = jellies.DropJellyAtPosition(Jelly(jellyData_), position, animation_, true);
  if (result.connectionResult.didConnect) Jellies::Audio().PlayEffect(Jellies::Sounds().JellyConnect);
  // An id of 0 stands for no extra sound. This one plays on top of the connecting sound, not in
  // its place.
  if (sfxOnSpawnId_ != 0) Jellies::Audio().PlayEffect(Jellies::Sounds().GetSoundEffectFromId(sfxOnSpawnId_));
  return StageState::Done;
}

// A jelly of a kind that has no blueprint could be neither drawn nor touched once dropped.
bool SpawnJellyOrder::IsKnown() const { return Jelly::CompoundTypeFromInt64(jellyData_).IsValid(); }

void SpawnJellyOrder::WriteState(ByteWriter& writer) const {
  DelayedOrder::WriteState(writer);
  writer.WriteInt64(jellyData_);
  WritePlace(writer);
  writer.WriteInt32(static_cast<int>(animation_));
  writer.WriteInt32(sfxOnSpawnId_);
}

bool SpawnJellyOrder::ReadState(ByteReader& reader) {
  DelayedOrder::ReadState(reader);
  jellyData_ = reader.ReadInt64();
  // The result is kept for the end, because the animation and the sound must still be read: the
  // next order's data follows directly.
  const bool hasPlace = ReadPlace(reader);
  animation_ = static_cast<JellyAnimationFlag>(reader.ReadInt32());
  sfxOnSpawnId_ = reader.ReadInt32();
  return hasPlace;
}

}  // namespace kelmo
