/*
 * Keeps a record for each character and makes the live controllers match the realm that the
 * records name. Setup first repairs positions outside the world, then
 * UpdateLoadedCharactersForRealm loads, moves or destroys controllers; it is also the step to
 * repeat when the realm or a record's realm changes. An id is the index into both the records and
 * the controllers, and the lookups check its range before they use it.
 */
#include "characters/character/jcharacter_manager.h"

#include "characters/character/jcharacter_controller.h"
#include "characters/collision/collision_system.h"
#include "engine/io/log.h"
#include "engine/scene/template.h"
#include "world/effects/particle_effect.h"
#include "world/jellies.h"
#include "world/model/realm.h"

namespace kelmo {
namespace {

// Ids 0, 1 and 2 start at x = -2, 0 and 2, side by side around the origin.
Vector2 StartPosition(int id) { return {(id - 1) * 2, 0}; }

bool IsCharacterId(int id) { return id >= 0 && id < JCharacterManager::CHARACTER_COUNT; }

// The effects go back to their pool, so they must not be destroyed with the character.
void ClearBoneAttachedEffectEmitters(const JCharacterController& character) {
  const SceneObject& chest = *character.View.ChestTransform;
  // Runs backwards because detaching a child shifts the ones after it. With no children the test
  // fails before the unsigned index is used.
  for (size_t i = chest.ChildCount(); i-- > 0;) {
    if (chest.Child(i).Get<ParticleEffect>()) chest.Child(i).SetParent(nullptr);
  }
}

}  // namespace

JCharacterManager::JCharacterManager() {
  for (int id = 0; id < CHARACTER_COUNT; ++id) *GetCharacter(id) = {.CharacterID = id, .Position = StartPosition(id)};
}

void JCharacterManager::Setup() {
  for (int id = 0; id < CHARACTER_COUNT; ++id) {
    // Also true of a position that is not finite.
    if (!CollisionSystem::IsPositionWithinWorldBounds(Characters[id].Position))
      Characters[id].Position = StartPosition(id);
  }
  UpdateLoadedCharactersForRealm(Jellies::CurrentRealm());
}

void JCharacterManager::UpdateLoadedCharactersForRealm(Realm& realm) {
  for (int id = 0; id < CHARACTER_COUNT; ++id) {
    Handle<JCharacterController>& controller = CharacterControllers[id];
    if (Characters[id].CurrentRealm == realm.Id()) {
      if (!controller) LoadCharacter(id);
      // Tested again because LoadCharacter leaves the handle null when there is no template.
      // Controllers that were already loaded are moved as well.
      if (controller) controller->MoveToCollisionRealm(realm);
    } else if (controller) {
      ClearBoneAttachedEffectEmitters(*controller);
      controller->Object().Destroy();
      controller = nullptr;
    }
  }
}

void JCharacterManager::LoadCharacter(int id) {
  const auto* character = Resources::LoadTemplate<JCharacterController>(PathForJCharacterId(id));
  if (!character) return;
  CharacterControllers[id] = &Root::Instantiate(*character);
  CharacterControllers[id]->SetData(Characters[id]);
}

std::string_view JCharacterManager::PathForJCharacterId(int id) {
  constexpr std::array<std::string_view, CHARACTER_COUNT> kPaths{"Characters/Pimbo", "Characters/Mirlo",
                                                                 "Characters/Qwill"};
  if (IsCharacterId(id)) return kPaths[id];
  Log::Error("Unknown character id");
  return {};
}

JCharacterController* JCharacterManager::GetCharacterController(int id) const {
  return IsCharacterId(id) ? CharacterControllers[id].Get() : nullptr;
}

JCharacter* JCharacterManager::GetCharacter(int id) { return IsCharacterId(id) ? &Characters[id] : nullptr; }

JCharacterId JCharacterManager::GetCharacterId(const JCharacterController* controller) const {
  // A null controller must be ruled out first: the slot of a character that is not loaded is null
  // too, and would match it.
  for (int id = 0; controller && id < CHARACTER_COUNT; ++id) {
    if (GetCharacterController(id) == controller) return JCharacterId{id};
  }
  return JCharacterId::NONE;
}

}  // namespace kelmo
