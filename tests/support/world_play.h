/*
 * Gives tests short ways to read and change a running world through the game's own managers. SetUp
 * opens the world and waits until it has faded in; a test that closes the game has to open a world
 * again before it uses these.
 */
#pragma once

#include "characters/character/jcharacter_controller.h"
#include "characters/character/jcharacter_manager.h"
#include "characters/objects/jelly_object.h"
#include "characters/objects/jobject_hub.h"
#include "framework/pools/object_pool.h"
#include "support/play.h"
#include "world/camera/game_camera.h"
#include "world/jellies.h"
#include "world/jelly/jelly_manager.h"
#include "world/model/section.h"
#include "world/model/section_manager.h"
#include "world/model/world.h"

namespace kelmo {

// A new world, open and reached from the inside. Its characters stand on the grass at x = -2, 0 and 2.
class WorldPlay : public Play {
 protected:
  void SetUp() override { OpenWorld(); }

  static JellyManager& Grid() { return Jellies::JellyManager(); }
  static GameCamera& View() { return *GameCamera::Instance(); }
  static std::optional<Jelly> At(float x, float y) { return Grid().JellyAtPosition({x, y}); }
  // The id has to be one that the manager knows, as the answer is a reference.
  static JCharacterController& Character(int id) { return *Jellies::CharacterManager().GetCharacterController(id); }

  // Besides the three that the toolbar shows.
  static int JelliesOnLoan() { return Jellies::ObjectPool().LentJellyControllerCount() - 3; }

  static void Paint(JellyType type, float x, float y) { Grid().DrawJellyAtPosition(Jelly(type), {x, y}); }
  static bool Remove(float x, float y) { return Grid().RemoveJellyAtPosition({x, y}, JellyAnimationFlag::NONE, false); }

  static std::shared_ptr<JellyObject> Place(JObjectType type, float x, float y) {
    // Goes into the realm that is current at the time of the call.
    return Jellies::CurrentRealm().AddNewObjectAt({x, y}, *Jellies::JObjects().BlueprintForType(type));
  }

  // Of the section around a place.
  static std::vector<JObjectType> ObjectsNear(float x, float y, const Realm& realm = Jellies::CurrentRealm()) {
    // Goes by section and not by distance: a neighbour just over the border is left out, and two
    // objects of one type are listed twice.
    std::vector<JObjectType> types;
    for (const auto& object : realm.SectionManager().SectionAtPosition({x, y}).Objects())
      types.push_back(object->Type());
    return types;
  }
};

}  // namespace kelmo
