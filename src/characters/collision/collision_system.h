#pragma once

#include <array>
#include <concepts>
#include <vector>

#include "characters/collision/collider.h"

namespace kelmo {

class JellyObject;
class MovingPlatform;
class Realm;

// One realm's colliders: moves its characters once a frame, and says what is where.
//
// Jellies are not listed. A query borrows a JellyController for each filled cell that it covers, and a visitor that
// is handed one of their colliders must give it back (see LentJelly). A visitor may take the collider that it is
// visiting out of the system.
class CollisionSystem {
 public:
  class IColliderVisitor {
   public:
    virtual ~IColliderVisitor() = default;
    virtual void Visit(ICollider& collider) = 0;
  };

  class IObjectVisitor {
   public:
    virtual ~IObjectVisitor() = default;
    virtual void Visit(JellyObject& object) = 0;
  };

  // Makes a visitor of a lambda.
  template <class Visitor, class Visited, class Function>
  class Adapter final : public Visitor {
   public:
    explicit Adapter(Function& function) : function_(function) {}
    void Visit(Visited& visited) override { function_(visited); }

   private:
    Function& function_;
  };
  template <class Function>
  using ColliderAdapter = Adapter<IColliderVisitor, ICollider, Function>;
  template <class Function>
  using ObjectAdapter = Adapter<IObjectVisitor, JellyObject, Function>;

  // Characters integrate their velocity in at most this many steps of this many seconds.
  static constexpr float VELOCITY_STEP_SIZE = 0.02f;
  static constexpr int VELOCITY_MAX_ITERATIONS = 6;
  // The most of a frame's time that becomes motion.
  static constexpr float MAX_POSITION_UPDATE = 0.12f;

  explicit CollisionSystem(Realm& realm) : realm_(realm) {}

  // No collider is listed twice. Each must be removed before it is destroyed.
  void AddCharacterCollider(ICollider& collider);
  void RemoveCharacterCollider(ICollider& collider);
  void AddObjectCollider(ICollider& collider);
  void RemoveObjectCollider(ICollider& collider);
  bool ContainsObjectCollider(const ICollider& collider);
  void AddMovingPlatformCollider(ICollider& collider);
  void RemoveMovingPlatformCollider(ICollider& collider);

  // Carries each character by its external velocity, moves it by its own, and tells it what it touched.
  void Update();

  // Characters, objects, platforms, then jellies; nothing that reaches outside the world. Platforms count only
  // when the direction is downwards.
  void VisitCollidersWithinRect(const Rect& rect, CollisionLayer mask, IColliderVisitor& visitor,
                                Vector2 direction = {});
  template <std::invocable<ICollider&> Function>
  void VisitCollidersWithinRect(const Rect& rect, CollisionLayer mask, Function visit, Vector2 direction = {}) {
    ColliderAdapter<Function> visitor(visit);
    VisitCollidersWithinRect(rect, mask, visitor, direction);
  }
  bool HitTest(const Rect& rect, CollisionLayer mask);

  // Queries at a point see no platforms, and nothing when the point is outside the world.
  bool HitTest(Vector2 point, CollisionLayer mask);
  ICollider* ColliderAtPosition(Vector2 point, CollisionLayer mask);
  void CollidersAtPosition(Vector2 point, CollisionLayer mask, IColliderVisitor& visitor);

  // Objects by the cells that they stand on, not by their boxes.
  bool GridObjectHitTestWithinRect(const Rect& rect, CollisionLayer mask);
  bool GridObjectHitTestAtPosition(Vector2 point, CollisionLayer mask);
  void GridObjectsWithinRect(const Rect& rect, CollisionLayer mask, IObjectVisitor& visitor);
  void GridObjectsAtPosition(Vector2 point, CollisionLayer mask, IObjectVisitor& visitor);
  template <std::invocable<JellyObject&> Function>
  void GridObjectsWithinRect(const Rect& rect, CollisionLayer mask, Function visit) {
    ObjectAdapter<Function> visitor(visit);
    GridObjectsWithinRect(rect, mask, visitor);
  }
  template <std::invocable<JellyObject&> Function>
  void GridObjectsAtPosition(Vector2 point, CollisionLayer mask, Function visit) {
    ObjectAdapter<Function> visitor(visit);
    GridObjectsAtPosition(point, mask, visitor);
  }

  // The first platform within a finger's reach: the circle through the corners of its board.
  MovingPlatform* SphereMovingPlatformsAtPosition(Vector2 point) const;

  // The current world's edge, which both realms share.
  static bool IsPositionWithinWorldBounds(Vector2 point);
  static bool IsBoundsWithinWorldBounds(const Rect& bounds);
  // Subtracting this brings the rectangle back inside.
  static Vector3 DistanceOutsideWorldBounds(const Rect& bounds);
  static Vector3 PositionConstrainedToWorldBounds(Vector3 position);

  // Marks the centre, anchor and view of each blocking object.
  void DebugDrawObjects() const;

 private:
  using Colliders = std::vector<ICollider*>;

  struct ObjectList {
    CollisionLayer layer;
    Colliders colliders;
  };

  Colliders* GetObjectListFromCollider(const ICollider& collider);
  void WalkObjects(CollisionLayer mask, auto&& visit);

  void NaiveUpdate(bool external);
  void SolveUpdate();
  void FinalUpdate(bool sendMessages);
  bool CollideInDirection(ICollider& mover, int axis);
  void SendCollisionsInDirection(ICollider& mover, Vector2 axis, Vector2 oldPosition, Vector2 velocity);
  // Hands over whatever in `box` is solid to a mover that set out from `start`.
  void VisitObstacles(const ICollider& mover, Vector2 start, const Rect& box, Vector2 direction, CollisionLayer layers,
                      auto&& visit);

  Realm& realm_;
  Colliders characters_;
  std::array<ObjectList, 5> objectLists_{{{CollisionLayer::Objects},
                                          {CollisionLayer::BlockingObjects},
                                          {CollisionLayer::CollectibleObjects},
                                          {CollisionLayer::JellyBehaviourObjects},
                                          {CollisionLayer::ClimbableObjects}}};
  Colliders movingPlatforms_;
};

}  // namespace kelmo
