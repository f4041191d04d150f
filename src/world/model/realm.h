#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/math/rect.h"

namespace kelmo {

class CollisionSystem;
class CrumbleManager;
class JellyManager;
class JellyObject;
class MovingPlatformManager;
class RadioManager;
class Section;
class SectionManager;
class World;
struct JObjectBlueprint;
struct LiftedWork;

// How an object comes into the world.
struct AddObjectOptions {
  bool asNew = false;              // with the create effect
  bool asTapCreated = false;       // growing in, with a sound
  bool userCreated = false;        // its view is told that the player made it
  bool fromBulkPlacement = false;  // what it replaces goes quietly
};

// What keeps an object from being added. Objects and jellies that do not are cleared away.
struct AddObjectObstacles {
  bool failOnCharacter = false;
  bool failOnObject = false;
  bool failOnJelly = false;
};

struct DeleteObjectOptions {
  bool fireEffect = true;
  bool playSound = true;
  bool hideView = true;     // false for an object that is only being picked up
  bool deleteGhost = true;  // its twin in the other realm goes too
};

inline constexpr DeleteObjectOptions kDeleteQuietly{.fireEffect = false, .playSound = false};

// One of a world's two layers, outdoors or inside, and the place where objects are added to it and taken from it.
class Realm {
 public:
  enum class AddObjectResult {
    Success,
    CharacterBlockedCreation,
    ObjectBlockedCreation,
    JellyBlockedCreation,
    SectionNotFound,
    OutsideWorldBoundary,
    ResultCount,
    // The same failures, met by the twin in the other realm.
    OtherRealmCharacterBlockedCreation,
    OtherRealmObjectBlockedCreation,
    OtherRealmJellyBlockedCreation,
    OtherRealmSectionNotFound,
    OtherRealmOutsideWorldBoundary,
  };

  Realm(kelmo::World& world, int id, bool outdoors);
  ~Realm();

  void RealmSetup();
  void Update();
  void LateUpdate();
  void OnLeaveRealm();

  kelmo::World& World() const { return world_; }
  int Id() const { return id_; }
  bool IsOutdoors() const { return outdoors_; }
  bool IsCurrent() const;

  // These exist from RealmSetup on.
  kelmo::SectionManager& SectionManager() const { return *sectionManager_; }
  kelmo::JellyManager& JellyManager() const { return *jellyManager_; }
  kelmo::CollisionSystem& CollisionSystem() const { return *collisionSystem_; }
  kelmo::CrumbleManager& CrumbleManager() const { return *crumbleManager_; }
  kelmo::RadioManager& RadioManager() const { return *radioManager_; }
  kelmo::MovingPlatformManager& MovingPlatformManager() const { return *movingPlatformManager_; }

  // The object must be held by a shared_ptr; its section becomes one more owner.
  AddObjectResult TryAddObject(JellyObject& object, AddObjectOptions options, AddObjectObstacles obstacles,
                               bool addOtherRealm = true);
  // The usual way: clears whatever is in the way, but a blocking object bursts where a character stands.
  AddObjectResult AddObject(JellyObject& object, AddObjectOptions options);
  // Gives the object even when it was refused.
  std::shared_ptr<JellyObject> AddNewObjectAt(Vector2 position, const JObjectBlueprint& blueprint);

  void DeleteObject(JellyObject& object, DeleteObjectOptions options = {});
  // Takes the object, and its twin in the other realm, out of the world for a finger to carry: it keeps its view.
  // Saves keep it where it stood for as long as the lift is held.
  [[nodiscard]] std::shared_ptr<const LiftedWork> LiftObject(JellyObject& object);
  void DeleteGhost(JellyObject& object);
  // Both answer whether there was anything to delete.
  bool DeleteCollidingObjects(const Rect& rect, DeleteObjectOptions options = {});
  bool DeleteObjectsAtPosition(Vector2 worldPosition, DeleteObjectOptions options = {});

  void MagicTriggerObjectAt(Vector2 worldPosition) const;

  // Changes of an object's saved state go through here, so that its section is written.
  void ToggleObject(JellyObject& object);
  void SetObjectTimeslot(JellyObject* object, std::uint8_t timeslot);
  void SetObjectMovementGridPosition(JellyObject* object, std::uint8_t movementGridPosition);

  // Joins the edge cells of a section that was restored from an older state to its neighbours again.
  void UpdateSectionBoundaries(const Section& section);

 private:
  AddObjectResult FindObstacle(JellyObject& object, AddObjectObstacles obstacles) const;
  void LoadSectionsReaching(const Rect& footprint);
  bool PrepareStateChange(JellyObject* object);
  void CheckForCollectibles();

  kelmo::World& world_;
  int id_;
  bool outdoors_;
  std::unique_ptr<kelmo::SectionManager> sectionManager_;
  std::unique_ptr<kelmo::JellyManager> jellyManager_;
  std::unique_ptr<kelmo::CollisionSystem> collisionSystem_;
  std::unique_ptr<kelmo::CrumbleManager> crumbleManager_;
  std::unique_ptr<kelmo::RadioManager> radioManager_;
  std::unique_ptr<kelmo::MovingPlatformManager> movingPlatformManager_;
};

std::string_view ToString(Realm::AddObjectResult result);

}  // namespace kelmo
