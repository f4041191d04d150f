/*
 * Moves a realm's active characters until something solid stops them, and answers queries about
 * what lies in a rectangle or at a point. Each motion pass has three stages that share TmpVelocity
 * and TmpPosition: NaiveUpdate sets the way to go, SolveUpdate walks it in short steps, and
 * FinalUpdate commits the place reached. The steps and the contact messages both find solid things
 * through VisitObstacles, which filters the rectangle query. Jelly colliders are on loan, so a
 * path either gives them back or leaves that duty to the visitor.
 */
#include "characters/collision/collision_system.h"

#include <algorithm>

#include "characters/character/jcharacter_controller.h"
#include "characters/collision/lent_jelly.h"
#include "characters/objects/jelly_object.h"
#include "characters/objects/jobject_view.h"
#include "characters/objects/moving_platform.h"
#include "engine/io/log.h"
#include "engine/scene/time.h"
#include "framework/diagnostics/debug_draw.h"
#include "world/jellies.h"
#include "world/jelly/jelly_controller.h"
#include "world/jelly/jelly_manager.h"
#include "world/model/realm.h"
#include "world/model/world.h"

namespace kelmo {
namespace {

// Short enough that no step passes through a cell. What is left after the last step is dropped.
constexpr float kStepSize = 0.4f;
// Ten steps of 0.4 carry a mover at most 4 cells along each axis in one pass.
constexpr int kMaxSteps = 10;
constexpr float kShortestStep = 0.001f;
// A mover that is deeper inside something than its step and this is let through, not thrown out.
constexpr float kDeepestPushOut = 0.3f;
// The gap left between a stopped mover and its obstacle. It must stay smaller than kContactReach,
// or the contact probe would no longer reach what stopped the mover.
constexpr float kRestGap = 1e-4f;
constexpr float kContactReach = 0.001f;
constexpr float kSlowestContact = 1e-4f;
constexpr float kOneWayMargin = -0.01f;

void AddOnce(std::vector<ICollider*>& list, ICollider& collider) {
  if (std::ranges::find(list, &collider) == list.end()) list.push_back(&collider);
}

// By index, because a visit may load a section, which adds to the list, or take the visited collider out.
void Walk(const std::vector<ICollider*>& list, auto&& visit) {
  for (size_t i = 0; i < list.size();) {
    ICollider* collider = list[i];
    visit(*collider);
    // Moves on only if the slot still holds the same collider. When visiting B in A, B, C removes
    // B, C slides into slot 1 and is visited next; a plain ++i would skip it.
    if (i < list.size() && list[i] == collider) ++i;
  }
}

bool IsSpent(Vector2 way) { return LengthSquared(way) < kShortestStep * kShortestStep; }

}  // namespace

void CollisionSystem::AddCharacterCollider(ICollider& collider) { AddOnce(characters_, collider); }

void CollisionSystem::RemoveCharacterCollider(ICollider& collider) { std::erase(characters_, &collider); }

void CollisionSystem::AddMovingPlatformCollider(ICollider& collider) { AddOnce(movingPlatforms_, collider); }

void CollisionSystem::RemoveMovingPlatformCollider(ICollider& collider) { std::erase(movingPlatforms_, &collider); }

void CollisionSystem::AddObjectCollider(ICollider& collider) {
  // The layer at the time of the call picks the list, so it must be the same on removal as it was
  // on adding, or the entry stays behind. Layer() follows the parent while there is one.
  if (Colliders* list = GetObjectListFromCollider(collider)) AddOnce(*list, collider);
}

void CollisionSystem::RemoveObjectCollider(ICollider& collider) {
  if (Colliders* list = GetObjectListFromCollider(collider)) std::erase(*list, &collider);
}

bool CollisionSystem::ContainsObjectCollider(const ICollider& collider) {
  const Colliders* list = GetObjectListFromCollider(collider);
  return list && std::ranges::find(*list, &collider) != list->end();
}

CollisionSystem::Colliders* CollisionSystem::GetObjectListFromCollider(const ICollider& collider) {
  const auto found = std::ranges::find(objectLists_, collider.Layer(), &ObjectList::layer);
  if (found != objectLists_.end()) return &found->colliders;
  Log::Error("Unexpected CollisionLayer when calling GetObjectListFromCollider");
  return nullptr;
}

void CollisionSystem::WalkObjects(CollisionLayer mask, auto&& visit) {
  for (const ObjectList& list : objectLists_) {
    if (HasLayer(mask, list.layer)) Walk(list.colliders, visit);
  }
}

// Moving

void CollisionSystem::VisitObstacles(const ICollider& mover, Vector2 start, const Rect& box, Vector2 direction,
                                     CollisionLayer layers, auto&& visit) {
  using namespace CollisionDirectionExtensions;
  const auto visitIfSolid = [&](ICollider& other) {
    // Holding the loan for the whole lambda gives a jelly back whether it is passed on or filtered
    // out. `visit` must therefore neither return it nor keep a pointer to it.
    const LentJelly loan = TakeLentJelly(other);
    if (HasLayer(mover.LayerMask(), other.Layer()) && IsValidForDirection(other.CollisionDirection, direction) &&
        IsValidBetweenBounds(other, mover.BoundsAt(start), kOneWayMargin) && !mover.IsColliderIgnored(&other)) {
      visit(other);
    }
  };
  VisitCollidersWithinRect(box, layers, visitIfSolid, direction);
}

// The external pass comes first, and the second starts from the place it reached. Each stage reads
// what the one before it left in the Tmp fields, so the order within a pass is fixed too. Only the
// second pass reports contacts, which keeps them to one round a frame.
void CollisionSystem::Update() {
  NaiveUpdate(/*external=*/true);
  SolveUpdate();
  FinalUpdate(/*sendMessages=*/false);
  NaiveUpdate(/*external=*/false);
  SolveUpdate();
  FinalUpdate(/*sendMessages=*/true);
}

// The way that each character would go if only the edge of the world stopped it.
void CollisionSystem::NaiveUpdate(bool external) {
  for (ICollider* mover : characters_) {
    if (!mover->Active) continue;
    const Vector2 velocity = external ? mover->ExternalVelocity : mover->Velocity;
    if (NearlyEqual(velocity, Vector2(0))) {
      // Without this, what the last pass left of the way would be walked again.
      mover->TmpVelocity = {};
      continue;
    }
    // A long frame is cut short: at 10 cells a second, a frame of half a second moves 1.2 cells,
    // not 5.
    mover->TmpVelocity = velocity * std::min(Time::Delta(), MAX_POSITION_UPDATE);
    const Vector2 target = mover->Position() + mover->TmpVelocity;
    const Vector2 outside = DistanceOutsideWorldBounds(mover->BoundsAt(target));
    // Shortens the way by the overhang: a way of 1 that would end 0.3 past the right edge becomes
    // 0.7.
    if (outside != Vector2(0)) mover->TmpVelocity = target - outside - mover->Position();
  }
}

void CollisionSystem::SolveUpdate() {
  Walk(characters_, [this](ICollider& mover) {
    // Set on inactive movers too, because FinalUpdate looks at Active afresh and would commit this
    // position.
    mover.TmpPosition = mover.Position();
    for (int step = 0; mover.Active && step < kMaxSteps && !IsSpent(mover.TmpVelocity); ++step) {
      // Each axis is tried on its own, y from where x ended, so a mover blocked by a wall still
      // slides along it. The loop ends early only when neither axis gains ground.
      const bool movedX = CollideInDirection(mover, 0);
      const bool movedY = CollideInDirection(mover, 1);
      if (!movedX && !movedY) break;
    }
  });
}

// One step along x (0) or y (1). Answers whether it got anywhere.
bool CollisionSystem::CollideInDirection(ICollider& mover, int axis) {
  const float length = std::min(kStepSize, std::abs(mover.TmpVelocity[axis]));
  if (length < kShortestStep) return false;
  Vector2 direction;
  direction[axis] = Sign(mover.TmpVelocity[axis]);

  const Vector2 target = mover.TmpPosition + direction * length;
  const Rect box = mover.BoundsAt(target);
  float pushBack = 0;
  // One-way colliders are judged from where the pass began, since Position() does not follow
  // TmpPosition. Judged from the current step, a mover halfway through a one-way collider could be
  // taken to have come from another side.
  VisitObstacles(mover, mover.Position(), box, direction, mover.LayerMask(), [&](const ICollider& obstacle) {
    const float depth = obstacle.CollisionDisplacement(box, direction);
    // The deepest obstacle wins, as backing out by that much clears the others too.
    if (depth <= length + kDeepestPushOut) pushBack = std::max(pushBack, depth + kRestGap);
  });

  // With a step of 0.4 and a wall 0.25 ahead, depth is 0.15, pushBack 0.1501 and gained 0.2499. A
  // mover that began inside something can have a pushBack longer than its step: it then ends
  // behind its start, gains 0 and keeps all of its way left to go.
  const float gained = length - std::min(pushBack, length);
  mover.TmpVelocity -= direction * gained;
  mover.TmpPosition = target - direction * pushBack;
  return gained > kShortestStep;
}

void CollisionSystem::FinalUpdate(bool sendMessages) {
  Walk(characters_, [&](ICollider& mover) {
    if (!mover.Active) return;
    // Read before SetPosition overwrites it; the contact probes need it to tell which side the
    // mover came from.
    const Vector2 oldPosition = mover.Position();
    mover.SetPosition(mover.TmpPosition);
    if (!sendMessages) return;

    // A rider on a rising platform must still find the board under its feet.
    const auto* character = mover.OwnerAs<JCharacterController>();
    // For example, a rider falling at 1 on a board rising at 2 would add up to +1 and probe
    // upwards; its own -1 probes down.
    const bool riding = character && character->IsOnMovingPlatform();
    for (const Vector2& axis : {Vector2(kRight), Vector2(kUp)}) {
      SendCollisionsInDirection(mover, axis, oldPosition,
                                mover.Velocity + (riding ? Vector2() : mover.ExternalVelocity));
    }
  });
}

void CollisionSystem::SendCollisionsInDirection(ICollider& mover, Vector2 axis, Vector2 oldPosition, Vector2 velocity) {
  const float speed = glm::dot(axis, velocity);
  if (std::abs(speed) < kSlowestContact) return;
  // The axis is Right or Up, so the sign of the speed turns it into the way the mover faces along
  // it.
  const Vector2 direction = axis * Sign(speed);
  // The box is pushed 0.001 ahead, which bridges the 0.0001 left by kRestGap and so overlaps
  // whatever stopped the mover.
  const Rect probe = mover.BoundsAt(mover.Position() + direction * kContactReach);
  const auto tell = [&](ICollider& touched) { mover.Owner().OnCollide(touched.Owner(), direction); };

  if (IsBoundsWithinWorldBounds(probe)) {
    VisitObstacles(mover, oldPosition, probe, direction, CollisionLayerMask::AllJelliesMask, tell);
  } else {
    // Past the edge the world itself is reported in place of jellies; objects are still looked for
    // below.
    tell(Jellies::CurrentWorld().Collider());
  }
  VisitObstacles(mover, oldPosition, probe, direction, CollisionLayerMask::ObjectCollisionFeedback, tell);
}

// Asking

void CollisionSystem::VisitCollidersWithinRect(const Rect& rect, CollisionLayer mask, IColliderVisitor& visitor,
                                               Vector2 direction) {
  const auto visitIfWithin = [&](ICollider& collider) {
    if (collider.Collides(rect) && IsBoundsWithinWorldBounds(collider.Bounds())) visitor.Visit(collider);
  };
  if (HasLayer(mask, CollisionLayer::Characters)) Walk(characters_, visitIfWithin);
  WalkObjects(mask, visitIfWithin);
  if (HasLayer(mask, CollisionLayer::MovingPlatforms)) {
    Walk(movingPlatforms_, [&](ICollider& board) {
      // Without a direction, a board counts only if its set is All or holds Undirectional.
      if (CollisionDirectionExtensions::IsValidForDirection(board.CollisionDirection, direction)) visitIfWithin(board);
    });
  }
  if (!HasLayer(mask, CollisionLayerMask::AllJelliesMask)) return;

  const auto passOn = [&](ICollider& jelly) {
    if (HasLayer(mask, jelly.Layer()) && IsBoundsWithinWorldBounds(jelly.Bounds())) {
      visitor.Visit(jelly);
    } else {
      // The visitor never sees this jelly, so it cannot give it back; that has to happen here.
      TakeLentJelly(jelly).reset();
    }
  };
  ColliderAdapter<decltype(passOn)> jellyVisitor(passOn);
  realm_.JellyManager().VisitJellyControllersWithinRect(rect, jellyVisitor);
}

bool CollisionSystem::HitTest(const Rect& rect, CollisionLayer mask) {
  bool hit = false;
  VisitCollidersWithinRect(rect, mask, [&](ICollider& collider) {
    hit = true;
    // Only the fact of a hit is wanted, so each jelly goes back at once.
    TakeLentJelly(collider).reset();
  });
  return hit;
}

void CollisionSystem::CollidersAtPosition(Vector2 point, CollisionLayer mask, IColliderVisitor& visitor) {
  if (!IsPositionWithinWorldBounds(point)) return;
  const auto visitIfAtPoint = [&](ICollider& collider) {
    if (collider.Collides(point)) visitor.Visit(collider);
  };
  if (HasLayer(mask, CollisionLayer::Characters)) Walk(characters_, visitIfAtPoint);
  WalkObjects(mask, visitIfAtPoint);

  LentJelly jelly(realm_.JellyManager().JellyControllerAtPosition(point));
  // release() passes the duty to give the jelly back to the visitor. If the mask rejects it,
  // `jelly` still holds the loan and ends it on leaving the function.
  if (jelly && HasLayer(mask, jelly->Collider().Layer())) visitor.Visit(jelly.release()->Collider());
}

ICollider* CollisionSystem::ColliderAtPosition(Vector2 point, CollisionLayer mask) {
  ICollider* first = nullptr;
  const auto keepFirst = [&](ICollider& collider) {
    if (first) {
      // Only the first collider is kept, characters before objects before the jelly, and later
      // ones go back here. If the one returned belongs to a jelly it is still on loan, and the
      // caller must give it back, as HitTest does.
      TakeLentJelly(collider).reset();
    } else {
      first = &collider;
    }
  };
  ColliderAdapter<decltype(keepFirst)> visitor(keepFirst);
  CollidersAtPosition(point, mask, visitor);
  return first;
}

bool CollisionSystem::HitTest(Vector2 point, CollisionLayer mask) {
  ICollider* found = ColliderAtPosition(point, mask);
  if (found) TakeLentJelly(*found).reset();
  return found != nullptr;
}

void CollisionSystem::GridObjectsWithinRect(const Rect& rect, CollisionLayer mask, IObjectVisitor& visitor) {
  WalkObjects(mask, [&](const ICollider& collider) {
    // The cast is unchecked, so only colliders owned by a JellyObject may be added to the object
    // lists.
    auto& object = static_cast<JellyObject&>(collider.Owner());
    if (object.GridHitTest(rect)) visitor.Visit(object);
  });
}

// A rectangle of no size overlaps exactly the footprints that have the point strictly inside.
void CollisionSystem::GridObjectsAtPosition(Vector2 point, CollisionLayer mask, IObjectVisitor& visitor) {
  GridObjectsWithinRect(Rect::At(point, {}), mask, visitor);
}

bool CollisionSystem::GridObjectHitTestWithinRect(const Rect& rect, CollisionLayer mask) {
  bool hit = false;
  GridObjectsWithinRect(rect, mask, [&](JellyObject&) { hit = true; });
  return hit;
}

bool CollisionSystem::GridObjectHitTestAtPosition(Vector2 point, CollisionLayer mask) {
  return GridObjectHitTestWithinRect(Rect::At(point, {}), mask);
}

MovingPlatform* CollisionSystem::SphereMovingPlatformsAtPosition(Vector2 point) const {
  for (const ICollider* board : movingPlatforms_) {
    const Rect bounds = board->Bounds();
    // Compares squares, which saves the roots. A board of 3 by 1 has a squared radius of 1.5² +
    // 0.5² = 2.5, so a point 1.5 above its centre (2.25) is within reach.
    if (LengthSquared(point - bounds.Center()) < LengthSquared(bounds.Size() / 2.f)) {
      return board->OwnerAs<MovingPlatform>();
    }
  }
  return nullptr;
}

// The edge of the world

bool CollisionSystem::IsPositionWithinWorldBounds(Vector2 point) {
  return Jellies::CurrentWorld().Bounds().Contains(point);
}

bool CollisionSystem::IsBoundsWithinWorldBounds(const Rect& bounds) {
  // The world's collider is solid outside itself and collides with whatever sticks out, so no
  // collision means wholly inside.
  return !Jellies::CurrentWorld().Collider().Collides(bounds);
}

Vector3 CollisionSystem::DistanceOutsideWorldBounds(const Rect& bounds) {
  return {DistanceOutside(Jellies::CurrentWorld().Bounds(), bounds), 0};
}

Vector3 CollisionSystem::PositionConstrainedToWorldBounds(Vector3 position) {
  constexpr float kMargin = 0.001f;
  const Rect& world = Jellies::CurrentWorld().Bounds();
  // The margin keeps the point just off the edge on every side; z passes through unchanged.
  return {glm::clamp(Vector2(position), world.Min() + kMargin, world.Max() - kMargin), position.z};
}

void CollisionSystem::DebugDrawObjects() const {
  const auto mark = [](Vector2 point, const Color& color) {
    DebugDraw::Rect(Rect::Around(point, Vector2(0.1f)), color);
  };
  const auto blocking = std::ranges::find(objectLists_, CollisionLayer::BlockingObjects, &ObjectList::layer);
  // Used without a check for end(), which holds as long as objectLists_ keeps its BlockingObjects
  // entry.
  for (const ICollider* collider : blocking->colliders) {
    const auto& object = static_cast<const JellyObject&>(collider->Owner());
    mark(object.Center(), {0, 1, 0, 1});
    mark(object.GridPosition().ToVector2(), {0, 0, 1, 1});
    if (const JObjectView* view = object.CurrentView()) mark(view->Object().Position(), {1, 1, 0, 1});
  }
}

}  // namespace kelmo
