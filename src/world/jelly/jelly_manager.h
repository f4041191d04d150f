#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "characters/character/jcharacter_id.h"
#include "characters/collision/collision_system.h"
#include "world/groups/jelly_group_release.h"
#include "world/jelly/jelly_animation_flag.h"
#include "world/jelly/jelly_connector.h"
#include "world/jelly/random_eyes.h"

namespace kelmo {

class JellyController;
class Realm;

// Every change to a realm's jellies goes through here. A cell is addressed by any point inside it.
class JellyManager {
 public:
  using JellyConnectionResult = kelmo::JellyConnectionResult;

  // All false for a drop that was refused.
  struct DropJellyResult {
    JellyConnectionResult connectionResult;
    bool didMerge = false;
    bool transformedToObject = false;
  };

  explicit JellyManager(Realm& realm) : realm_(realm) {}

  std::optional<Jelly> JellyAtPosition(Vector2 position) const;
  JellyNeighbours SurroundingJellies(Vector2 position) const;

  // Both lend controllers, which the receiver gives back. An empty cell gives none.
  JellyController* JellyControllerAtPosition(Vector2 position) const;
  // Row by row. An upper or right edge that lies on a cell's border does not reach into that cell.
  void VisitJellyControllersWithinRect(const Rect& rect, CollisionSystem::IColliderVisitor& visitor) const;

  bool IsCharacterOccupying(Vector2 position) const;
  bool IsAllowedToDrop(Vector2 position) const { return !IsCharacterOccupying(position); }
  bool IsAllowedToSpawn(Vector2 position) const;
  bool CanRemoveAtPosition(Vector2 position) const;

  // Merges with the jelly already there, which may unlock something new or turn the cell into an object.
  DropJellyResult DropJellyAtPosition(const Jelly& originalJelly, Vector2 position, JellyAnimationFlag animationFlag,
                                      bool addToInventory);
  // Lets a carried group glide into the cell, drops its members there, and ends it.
  void DropJellyGroupControllerAtPosition(JellyGroupController& group, Vector2 position,
                                          JellyAnimationFlag animationFlag, bool animateSnap, bool playConnectSound);
  // Painting replaces and never merges.
  JellyConnectionResult DrawJellyAtPosition(const Jelly& originalJelly, Vector2 position);
  // Stores the jelly and joins it to its neighbours, with no questions asked.
  JellyConnectionResult DropAndGroupJellyAtPosition(const Jelly& jelly, Vector2 position,
                                                    JellyAnimationFlag animationFlag);
  void UpdateConnectionsAtPosition(Vector2 position);

  // Whether a jelly was removed.
  bool RemoveJellyAtPosition(Vector2 position, JellyAnimationFlag animationFlag, bool playSound);
  // Shows the jelly loosening from its neighbours; nothing that is stored changes.
  void PrepareRemoveJellyAtPosition(Vector2 position);
  // Whether it set off magic.
  bool TapJellyAtPosition(Vector2 position) const;

  // Lift one jelly, or as many touching ones as can be carried, out of the world. An empty cell gives nothing.
  std::shared_ptr<JellyGroupController> SingleJellyGroupControllerAtPosition(Vector2 position,
                                                                             JellyGroupRelease onRelease,
                                                                             bool playRemoveSound);
  std::shared_ptr<JellyGroupController> JellyGroupControllerAtPosition(Vector2 position, JellyGroupRelease onRelease);
  // The cells of the jellies that touch this one side by side, nearest first. The ground has no end, hence the limit.
  std::vector<Vector2i> FloodfillJelliesFromPosition(Vector2 position, int maxLimit) const;

  void Update() { eyes_.Update(*this); }
  JellyEye& AddEyeAtPosition(Vector2 position) { return eyes_.AddEyeAtPosition(position); }
  void AddEyeAtPositionFollowingCharacter(Vector2 position, JCharacterId character);
  JellyEye* EyeAtPosition(Vector2 position) const { return eyes_.EyeAtPosition(position); }
  void RemoveAllEyes() { eyes_.RemoveAllEyes(); }

 private:
  void SetJellyAtPosition(const Jelly& jelly, Vector2 position,
                          JellyAnimationFlag animationFlag = JellyAnimationFlag::NONE,
                          int existingConnections = JellyConnection::Unconnected);
  JellyConnectionResult Reconnect(std::optional<Jelly>& centre, Vector2 position, bool remove);
  void NotifyCharactersOfDeletion(Vector2 position) const;

  Realm& realm_;
  RandomEyes eyes_;
};

}  // namespace kelmo
