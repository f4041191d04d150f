// What the character touches, and what that does to it.
#include "characters/character/jcharacter_controller.h"
#include "characters/collision/collision_system.h"
#include "characters/collision/lent_jelly.h"
#include "characters/objects/jelly_object.h"
#include "characters/objects/moving_platform.h"
#include "engine/scene/time.h"
#include "framework/values/rect_extensions.h"
#include "world/effects/particle_hub.h"
#include "world/jellies.h"
#include "world/jelly/crumble_manager.h"
#include "world/jelly/jelly_controller.h"
#include "world/model/realm.h"

namespace kelmo {
namespace {

// A face counts only when its owner reaches this far beyond the character.
constexpr float kFaceMargin = 0.05f;
// Counted from the stamp: after an exit in frame 100, frames 100, 101 and 102 are covered.
constexpr int kExitTeleportUpFrames = 3;
// From the character's centre to that of a transport jelly that is squarely above it, or beside it.
constexpr float kTransportAbove = 1.4f;
// Sideways offsets up to this leave the heading as the caller of Feel gave it.
constexpr float kTransportBeside = 0.75f;

bool IsJellyGrass(const Jelly& jelly) {
  // Grass mixed with another type does not count.
  return jelly.CompoundType.FilledCount() == 1 && jelly.CompoundType[0] == JellyType::Grass;
}

Vector2i ConveyorPush(JellyBehaviour conveyor, bool onWall) {
  // The same jelly pushes along whichever surface is touched: UL is up on a wall and left on a
  // floor or ceiling, DR the reverse. The results are whole units, so that several jellies can be
  // summed.
  const Vector2i upOrLeft = onWall ? Vector2i::up : -Vector2i::right;
  return conveyor == JellyBehaviour::ConveyorUL ? upOrLeft : -upOrLeft;
}

}  // namespace

void JCharacterController::SetTouching(CollisionState side, bool touching) {
  contacts_.sides = CollisionStateExtensions::SetFlag(contacts_.sides, side, touching);
}

bool JCharacterController::HasExitedTeleportUpwards() const {
  return Time::FrameCount() - exitTeleportUpFrame_ < kExitTeleportUpFrames;
}

// Feeling about, before the state is chosen

// The ground is not felt for: only landing on it counts.
void JCharacterController::UpdateCollisionState() {
  constexpr Vector2 kUpwards{0, 1};
  const Vector2 forwards(Facing(), 0);
  // The way in which a transport would be entered. Sideways wins only when strictly faster: a
  // velocity of (5, 3) gives forwards, while (3, -5) or standing still gives upwards.
  const Vector2 heading = std::abs(collider_.Velocity.x) > std::abs(collider_.Velocity.y) ? forwards : kUpwards;

  // The standing box is felt for even while crouching, so a crouching character knows whether
  // there is room above to get up. This probe comes first, so a transport overhead is taken before
  // one at the side.
  Feel(CollisionState::Head, boxes_.full, kUpwards, IsCrouching() ? kUpwards : heading);
  Feel(CollisionState::HeadSide, boxes_.head, forwards, heading);
  const CharacterProbes::Solids ahead = Feel(CollisionState::FootSide, boxes_.crouching, forwards, heading);
  // Objects and bouncy jellies block the way but cannot be punched.
  contacts_.footSideIsPunchable = ahead.any && !ahead.object && !ahead.bouncy;
}

CharacterProbes::Solids JCharacterController::Feel(CollisionState side, const Rect& box, Vector2 towards,
                                                   Vector2 heading) {
  const CharacterProbes::Solids solids = Probes().SolidsWithin(box, towards * CharacterProbes::kReach);
  // Written on every probe, so a side that is free now loses a contact set earlier.
  SetTouching(side, solids.any);
  // The first transport found is kept, and one reported by the collision pass before this frame's
  // probes takes precedence over them.
  if (!solids.transport || contacts_.transport) return solids;

  // Measured from the centre of the character. An offset of (0.9, 0.4) gives a heading to the
  // right; (-0.3, 1.5) gives upwards while it hangs from a ceiling, and otherwise leaves the
  // heading as it was.
  const Vector2 way = solids.transport->direction;
  if (state_ == CharacterState::ClimbingCeiling && std::abs(way.y) > kTransportAbove) {
    heading = {0, Sign(way.y)};
  } else if (std::abs(way.x) > kTransportBeside) {
    heading = {Sign(way.x), 0};
  } else if (heading == Vector2()) {
    // Facing away it has no forwards, and a trail without a direction would never come out.
    heading = {0, 1};
  }
  contacts_.transport = {solids.transport->position, heading};
  return solids;
}

// A climber does not move into what it holds, so it gets no contacts from there.
void JCharacterController::CheckClimbCollisions(Vector2 offset) {
  // The offset says where the hold is: sideways for a wall, upwards for a ceiling.
  const Rect reach = RectExtensions::Translate(GetFullBounds(), offset);
  Collisions().VisitCollidersWithinRect(reach, CollisionLayer::Jellies, [&](ICollider& collider) {
    const LentJelly jelly = TakeLentJelly(collider);
    switch (const JellyBehaviour behaviour = jelly->Jelly.Behaviour()) {
      case JellyBehaviour::Magic:
        contacts_.magicJelly = jelly->Position();
        break;
      case JellyBehaviour::Crumbling:
        collisionRealm_->CrumbleManager().CrumbleAt(jelly->Position());
        break;
      // BounceCommon triggers the remembered object, so that memory is cleared first: what springs
      // here is a jelly.
      case JellyBehaviour::Bouncy:
      case JellyBehaviour::SuperBouncy:
        // Once, however many of them it holds: a second bounce would turn it back into the wall.
        bounce_.object.reset();
        if (!contacts_.bounced) BounceOff(collider, offset, behaviour);
        break;
      case JellyBehaviour::ConveyorUL:
      case JellyBehaviour::ConveyorDR:
        // Pushes add up over all jellies held, and opposite ones cancel. ConveyorVelocity limits
        // the sum, so three in a row carry no faster than one.
        contacts_.conveyor = contacts_.conveyor + ConveyorPush(behaviour, /*onWall=*/offset.x != 0);
        break;
      default:
        break;
    }
  });
}

// Running into things, in the collision pass

void JCharacterController::OnCollide(IColliderOwner& owner, Vector2 direction) {
  if (const auto* object = dynamic_cast<JellyObject*>(&owner)) {
    ProcessCollisionWithJellyBehaviour(owner, TouchedFace(*object, direction), direction);
    // An object that does not block has its effect through the touched face and nothing more: it
    // gives no footing and takes no speed.
    if (object->Blueprint()->ColliderBehaviour != JObjectBlueprint::CollisionBehaviour::Blocking) return;
  }
  const auto* jelly = dynamic_cast<JellyController*>(&owner);
  Vector2& velocity = collider_.Velocity;

  if (direction.y < 0) {
    auto* platform = dynamic_cast<MovingPlatform*>(&owner);
    // It rides only with its feet clearly above the underside of the platform.
    if (platform && collider_.Bounds().YMin() - platform->Collider().Bounds().YMin() > kFaceMargin) {
      ride_.Attach(*platform, data_->MovingPlatformState);
    }
    // Once a bounce has sent it upwards, a further contact below in the same pass must not ground
    // it again.
    if (!contacts_.bounced || velocity.y <= 0) {
      SetTouching(CollisionState::Foot, true);
      contacts_.onGrass |= jelly && IsJellyGrass(jelly->Jelly);
    }
  } else if (direction.y > 0) {
    // A knock on the head ends the rise.
    jump_.risingSince.reset();
  }

  // On the way up a wall it keeps its push, which carries it over the top.
  if ((direction.x == 0 || velocity.y < 0) && !contacts_.bounced) {
    // Only the part of the velocity that leads into the obstacle is removed. Falling at (3, -5)
    // onto a floor, direction (0, -1), the dot product is 5 and (3, 0) remains. Speed leading away
    // gives a negative product, which the maximum turns into no change.
    velocity -= std::max(0.f, glm::dot(direction, velocity)) * direction;
  }
  // Comes after the stop above, so that the velocity set by a bounce is not cut. For an object the
  // bounce came earlier, and there contacts_.bounced holds the stop back.
  if (jelly) ProcessCollisionWithJellyBehaviour(owner, jelly->Jelly.Behaviour(), direction);
}

JellyBehaviour JCharacterController::TouchedFace(const JellyObject& object, Vector2 direction) const {
  const JObjectBlueprint& faces = *object.Blueprint();
  const Rect theirs = object.Collider().Bounds();
  const Rect mine = collider_.Bounds();
  // Running down into an object touches its top, running right its left face. With feet at 2.0, an
  // object whose underside is at 1.5 answers with its top; one at 1.97 lies within the margin and
  // gives None.
  if (direction.y < 0 && mine.YMin() - theirs.YMin() > kFaceMargin) return faces.TopBehaviour;
  if (direction.y > 0 && theirs.YMax() - mine.YMax() > kFaceMargin) return faces.BottomBehaviour;
  if (direction.x > 0 && theirs.XMax() - mine.XMax() > kFaceMargin) return faces.LeftBehaviour;
  if (direction.x < 0 && mine.XMin() - theirs.XMin() > kFaceMargin) return faces.RightBehaviour;
  return JellyBehaviour::None;
}

void JCharacterController::ProcessCollisionWithJellyBehaviour(IColliderOwner& owner, JellyBehaviour behaviour,
                                                              Vector2 direction) {
  const Vector2 cell = owner.Collider().Position();
  const bool landing = direction.y < 0;
  switch (behaviour) {
    case JellyBehaviour::Magic:
      contacts_.magicJelly = cell;
      break;
    case JellyBehaviour::Crumbling:
      if (landing) collisionRealm_->CrumbleManager().CrumbleAt(cell);
      break;
    case JellyBehaviour::Transport:
      // Only landing is held back after an upward exit; a transport run into from the side or from
      // below counts at once.
      if (!landing || !HasExitedTeleportUpwards()) contacts_.transport = {cell, direction};
      break;
    case JellyBehaviour::Sticky:
      // The middle of the feet must be over the cell. For a cell at x = 4 a position of 4.3
      // sticks, while 3.9 does not, even if the body overlaps the jelly.
      contacts_.stuck |= landing && Position().x > cell.x && Position().x < cell.x + 1;
      break;
    case JellyBehaviour::Bouncy:
    case JellyBehaviour::SuperBouncy: {
      auto* object = dynamic_cast<JellyObject*>(&owner);
      // Held weakly, so the bounce does not keep the object alive. A plain jelly leaves it empty,
      // which clears an object from an earlier bounce.
      bounce_.object = object ? object->weak_from_this() : std::weak_ptr<JellyObject>();
      if (contacts_.bounced) break;
      BounceOff(owner.Collider(), direction, behaviour);
      // The footing goes with the bounce, or it would still count as grounded. Crouching it hardly
      // leaves the floor, so there the contact stays.
      if (!IsCrouching()) SetTouching(CollisionState::Foot, false);
      break;
    }
    case JellyBehaviour::Dance:
      // Whoever was stuck at the end of the last Tick does not dance.
      if (!landing || previous_.stuck) break;
      contacts_.onDanceFloor = true;
      Jellies::Particles().FireEffect(Jellies::Particles().DanceSpotlight, {cell + Vector2(0.5f, 1), 1});
      Jellies::Particles().FireEffect(Jellies::Particles().DanceBlockHighlight, {cell + Vector2(0.5f, 1), -1});
      break;
    case JellyBehaviour::ConveyorUL:
    case JellyBehaviour::ConveyorDR:
      if (landing) contacts_.conveyor = contacts_.conveyor + ConveyorPush(behaviour, /*onWall=*/false);
      break;
    case JellyBehaviour::None:
    case JellyBehaviour::Water:
      break;
  }
}

}  // namespace kelmo
