#pragma once

#include <array>
#include <string_view>

#include "characters/character/jcharacter.h"
#include "engine/scene/handle.h"

namespace kelmo {

class JCharacterController;
class Realm;

// The world's three characters: a record for each, and a controller for those in the current realm.
class JCharacterManager {
 public:
  static constexpr int CHARACTER_COUNT = 3;

  JCharacterManager();

  void Setup();
  // Loads the characters whose records are in the realm and destroys the others' controllers.
  void UpdateLoadedCharactersForRealm(Realm& realm);

  // Null for a character that is not loaded, and for an id that is nobody's.
  JCharacterController* GetCharacterController(int id) const;
  JCharacterController* GetCharacterController(JCharacterId id) const {
    return GetCharacterController(static_cast<int>(id));
  }
  JCharacter* GetCharacter(int id);
  JCharacter* GetCharacter(JCharacterId id) { return GetCharacter(static_cast<int>(id)); }
  JCharacterId GetCharacterId(const JCharacterController* controller) const;

  std::array<JCharacter, CHARACTER_COUNT> Characters;
  std::array<Handle<JCharacterController>, CHARACTER_COUNT> CharacterControllers;

 private:
  static std::string_view PathForJCharacterId(int id);
  void LoadCharacter(int id);
};

}  // namespace kelmo
