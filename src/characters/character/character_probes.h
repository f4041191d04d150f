#pragma once

#include <optional>

#include "characters/collision/collider.h"

namespace kelmo {

class CollisionSystem;

// A character's three boxes, measured from its feet.
struct CharacterBoxes {
  Rect full;
  Rect head;
  Rect crouching;
};

// What a character can find out about its surroundings. None of it changes anything.
class CharacterProbes {
 public:
  // Boxes rest this close to what they touch.
  static constexpr float kReach = 0.001f;

  struct Transport {
    Vector2 position;   // The jelly's corner.
    Vector2 direction;  // From the character's centre to the jelly's.
  };

  // What is solid within a box.
  struct Solids {
    bool any = false;
    bool bouncy = false;
    bool object = false;
    std::optional<Transport> transport;
  };

  // What a character can be inside of.
  struct Medium {
    bool inWater = false;
    std::optional<Vector2> magicJelly;
    std::optional<float> climbableCenterX;
  };

  CharacterProbes(CollisionSystem& system, const ICollider& collider, const CharacterBoxes& boxes, float facing)
      : system_(system), collider_(collider), boxes_(boxes), facing_(facing) {}

  Solids SolidsWithin(const Rect& box, Vector2 offset) const;
  // Magic that the character touches already goes on from whichever passable jelly is around its centre.
  Medium MediumWithin(const Rect& body, std::optional<Vector2> magicJelly) const;

  bool CheckHittingHead() const { return Hits(boxes_.full, {0, kReach}); }
  bool ClimbWallHitTest() const;
  bool HasReachedWallTop() const;
  // There is a ceiling just above, and it is not one to be sucked into.
  bool CanHangFromRoof() const;
  bool IsTransportAbove() const;

  bool HitTestMiniJump() const;
  bool HasRoomToJumpUp() const { return HasRoomAt({0, boxes_.full.height}); }
  Vector2 SwingUpOffset() const { return {facing_ * 0.95f, boxes_.full.height}; }
  bool HasRoomToSwingUp() const { return HasRoomAt(SwingUpOffset()); }

  // The ladder goes on above the body, and nobody else is on it there.
  bool CanClimbOn(const Rect& body) const { return IsClimbableAbove(body) && !IsTouchingClimbingCharacter(); }

 private:
  Rect Placed(const Rect& box, Vector2 offset = {}) const;
  bool Hits(const Rect& box, Vector2 offset) const;
  bool Hits(Vector2 offset) const;
  bool HasRoomAt(Vector2 offset) const;
  bool ClimbRoofHitTest() const { return Hits({0, boxes_.full.height + 0.01f}); }
  bool IsClimbableAbove(const Rect& body) const;
  bool IsTouchingClimbingCharacter() const;

  CollisionSystem& system_;
  const ICollider& collider_;
  const CharacterBoxes& boxes_;
  float facing_;
};

}  // namespace kelmo
