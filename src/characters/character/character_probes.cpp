/*
 * Answers questions about a character's surroundings by placing one of its boxes, or a single
 * point, relative to the collider and asking the collision system what is there. The simple tests
 * go through Hits, while SolidsWithin and MediumWithin visit each collider found and gather the
 * results. Collider and boxes are held by reference and must outlive the probes. The facing is a
 * copy, so a character that has turned needs new probes.
 */
#include "characters/character/character_probes.h"

#include "characters/character/jcharacter_controller.h"
#include "characters/collision/collision_system.h"
#include "characters/collision/lent_jelly.h"
#include "characters/objects/jelly_object.h"
#include "framework/values/rect_extensions.h"
#include "world/jelly/jelly_collectors.h"
#include "world/jelly/jelly_controller.h"

namespace kelmo {

using CollisionLayerMask::CharacterLayerMask;

Rect CharacterProbes::Placed(const Rect& box, Vector2 offset) const {
  return RectExtensions::Translate(box, collider_.Position() + offset);
}

bool CharacterProbes::Hits(const Rect& box, Vector2 offset) const {
  return system_.HitTest(Placed(box, offset), CharacterLayerMask);
}

bool CharacterProbes::Hits(Vector2 offset) const {
  return system_.HitTest(collider_.Position() + offset, CharacterLayerMask);
}

// The edge of the world counts as a lack of room even where nothing solid stands.
bool CharacterProbes::HasRoomAt(Vector2 offset) const {
  return !Hits(boxes_.full, offset) && CollisionSystem::IsBoundsWithinWorldBounds(Placed(boxes_.full, offset));
}

CharacterProbes::Solids CharacterProbes::SolidsWithin(const Rect& box, Vector2 offset) const {
  Solids solids;
  system_.VisitCollidersWithinRect(Placed(box, offset), CharacterLayerMask, [&](ICollider& solid) {
    solids.any = true;
    const LentJelly jelly = TakeLentJelly(solid);
    if (!jelly) {
      // A solid that lends no jelly is an object, and has no behaviour to look at.
      solids.object = true;
      return;
    }
    const JellyBehaviour behaviour = jelly->Jelly.Behaviour();
    solids.bouncy |= behaviour == JellyBehaviour::Bouncy || behaviour == JellyBehaviour::SuperBouncy;
    if (behaviour == JellyBehaviour::Transport) {
      // With several transport jellies in the box, the last one visited is kept.
      solids.transport = {jelly->Position(), solid.Bounds().Center() - collider_.Bounds().Center()};
    }
  });
  return solids;
}

CharacterProbes::Medium CharacterProbes::MediumWithin(const Rect& body, std::optional<Vector2> magicJelly) const {
  const Rect area = Placed(body);
  Medium medium{.magicJelly = magicJelly};
  system_.VisitCollidersWithinRect(area, CollisionLayer::JellyPassthrough, [&](ICollider& collider) {
    const LentJelly jelly = TakeLentJelly(collider);
    medium.inWater |= jelly->Jelly.IsWater();
    // Without earlier magic only a transparent magic jelly around the centre starts it; after that
    // any passable jelly there, even water, carries it on. If none surrounds the centre, the
    // position passed in is returned unchanged.
    if ((medium.magicJelly || jelly->Jelly.IsTransparentMagic()) && collider.Bounds().Contains(area.Center())) {
      medium.magicJelly = jelly->Position();
    }
  });
  system_.VisitCollidersWithinRect(area, CollisionLayer::ClimbableObjects,
                                   [&](ICollider& ladder) { medium.climbableCenterX = ladder.Bounds().Center().x; });
  return medium;
}

bool CharacterProbes::ClimbWallHitTest() const {
  constexpr float kHandHeight = 1.4f;
  // The box sits 0.01 beyond the collider's side: for a collider 0.8 wide that faces right, its
  // centre is at x = 0.41.
  return Hits(Rect::Around({}, Vector2(0.2f)), {facing_ * (collider_.LocalBounds().width / 2 + 0.01f), kHandHeight});
}

bool CharacterProbes::HasReachedWallTop() const {
  // The head must be free just ahead, yet still blocked 0.2 lower. The first test alone would also
  // pass where there is no wall at all.
  return !Hits(boxes_.head, {facing_ * kReach, kReach}) && Hits(boxes_.head, {facing_ * kReach, -0.2f});
}

bool CharacterProbes::IsTransportAbove() const {
  JellyBehaviourCollector behaviours;
  system_.VisitCollidersWithinRect(Placed(boxes_.full, {0, 0.5f}), CharacterLayerMask, behaviours);
  return behaviours.Contains(JellyBehaviour::Transport);
}

bool CharacterProbes::CanHangFromRoof() const {
  // The head box is moved down by kReach so that the ceiling it rests against is not taken for an
  // obstacle.
  return ClimbRoofHitTest() && !Hits(boxes_.head, {0, -kReach}) && !IsTransportAbove();
}

// Whether there is room for the head on the way up a step.
bool CharacterProbes::HitTestMiniJump() const {
  // Tests two points, not a box. With the crouching box centred at (0, 0.5) and the character
  // facing right, they are (0, 2.5) and (1, 2.5).
  const Vector2 above = boxes_.crouching.Center() + Vector2(0, 2);
  return !Hits(above) && !Hits(above + Vector2(facing_, 0));
}

bool CharacterProbes::IsClimbableAbove(const Rect& body) const {
  const Rect area = Placed(body);
  return system_.GridObjectHitTestAtPosition({area.Center().x, area.YMax()}, CollisionLayer::ClimbableObjects);
}

bool CharacterProbes::IsTouchingClimbingCharacter() const {
  Rect area = Placed(boxes_.full);
  // A fifth taller, 1.8 becoming 2.16, so that a climber just beyond the box is found too.
  area.height *= 1.2f;
  bool found = false;
  system_.VisitCollidersWithinRect(area, CollisionLayer::Characters, [&](ICollider& collider) {
    const auto* other = collider.OwnerAs<JCharacterController>();
    // The character's own collider lies in the area as well and would otherwise report the
    // character itself as the climber.
    if (!other || &collider == &collider_) return;
    // Someone who could climb up from where they are blocks the way just like someone who is
    // climbing.
    found |= other->State() == CharacterState::ClimbingObject ||
             other->AvailableContextualActionType() == CharacterActionType::ClimbUp;
  });
  return found;
}

}  // namespace kelmo
