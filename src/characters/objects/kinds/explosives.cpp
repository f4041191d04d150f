/*
 * Burns a fuse and then destroys the jellies and objects around a point. A tap, magic or another
 * blast goes through Ignite, which each kind turns into a routine for Light to start. Both
 * routines run FuseCo and later Blast, and look at IsInCurrentRealm in between, as the realm may
 * have changed during the wait. The bomb deletes its object; the firework grows its rocket back
 * and calls Rearm, so that it can be lit again.
 */
#include "characters/objects/kinds/explosives.h"

#include "characters/collision/collision_system.h"
#include "characters/collision/lent_jelly.h"
#include "characters/objects/jelly_object.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/time.h"
#include "framework/values/grid_utils.h"
#include "framework/values/rect_extensions.h"
#include "world/audio/simply_audio.h"
#include "world/effects/particle_hub.h"
#include "world/jellies.h"
#include "world/jelly/jelly_controller.h"
#include "world/jelly/jelly_manager.h"

namespace kelmo {
namespace {

constexpr float kMagicFuseDuration = 0.75f;
constexpr float kChainFuseDuration = 0.5f;
constexpr float kSquashDuration = 0.3f;
constexpr float kRegrowDuration = 0.3f;

Vector3 Shake() { return {Random::Range(-0.05f, 0.05f), Random::Range(-0.05f, 0.05f), 0}; }

// Collects first and destroys afterwards, as destroying changes the lists that a query walks.
class BombVictimCollector final : public CollisionSystem::IColliderVisitor {
 public:
  void Visit(ICollider& collider) override {
    if (const LentJelly jelly = TakeLentJelly(collider)) {
      cells_.push_back(jelly->Position());
    } else if (auto* object = collider.OwnerAs<JellyObject>()) {
      // The shared pointer keeps each object alive until its turn, even if an earlier victim's
      // explosion removes it.
      objects_.push_back(object->shared_from_this());
    }
  }

  void Explode() const {
    for (const auto& object : objects_) object->Explode();
    for (const Vector2& cell : cells_) {
      Jellies::JellyManager().RemoveJellyAtPosition(cell, JellyAnimationFlag::NONE, /*playSound=*/true);
    }
  }

 private:
  std::vector<std::shared_ptr<JellyObject>> objects_;
  std::vector<Vector2> cells_;
};

}  // namespace

void ExplosiveObject::OnTap() {
  if (TriggerOnTap) Ignite(tapFuseDuration_);
}

void ExplosiveObject::MagicTrigger() {
  if (!TriggerOnMagic) return;
  Ignite(kMagicFuseDuration);
  FireMagicEffect();
}

void ExplosiveObject::HandleExplosion() { Ignite(kChainFuseDuration); }

void ExplosiveObject::Light(Routine explosion) {
  // A blast that reaches a lit fuse neither restarts nor shortens it.
  if (exploding_) return;
  Locked = exploding_ = true;
  // Comes before StartRoutine, as it would stop the new routine too.
  StopAllRoutines();
  PrepareDeleteAnimation(kSquashDuration);
  StartRoutine(std::move(explosion));
}

bool ExplosiveObject::IsInCurrentRealm() const {
  return Jellies::CollisionSystem().ContainsObjectCollider(RootObject()->Collider());
}

Routine ExplosiveObject::FuseCo(float duration) {
  if (fuse) fuse->Play();
  const Vector3 rest = Object().Position();
  // Each shake is measured from the same resting place, so the object cannot wander off.
  for (float t = 0; t < duration; t += Time::Delta()) {
    KeepFuseSounding();
    Object().SetPosition(rest + Shake());
    co_await EndOfFrame();
  }
  Object().SetPosition(rest);
}

void ExplosiveObject::KeepFuseSounding() { fuseSoundSource_ = Jellies::Audio().PlayLoop(fuseSound, fuseSoundSource_); }

void ExplosiveObject::Blast(Vector2 corner) {
  Jellies::Audio().PlayEffect(TriggerSound);
  // An object of 1 by 1 with its corner at (4, 2) destroys what it finds in the 3 by 3 box that
  // starts at (3, 1).
  const Rect area = RectExtensions::Expand(Rect::At(corner, RootObject()->Size()), 1);
  BombVictimCollector victims;
  Jellies::CollisionSystem().VisitCollidersWithinRect(area, CollisionLayerMask::ObjectsAndJelliesMask, victims);
  victims.Explode();
}

void BombObject::Setup() {
  if (DevicePerformanceExtensions::IsLowEnd(Jellies::DevicePerformance())) fuse = nullptr;
}

Routine BombObject::ExpoldeCo(float duration) {
  co_await FuseCo(duration);
  if (!IsInCurrentRealm()) co_return;

  Jellies::Particles().FireEffect(Jellies::Particles().BombExplotion, RootObject()->Center() + kForward * kEffectZ);
  // Gone first, or it would be its own victim.
  DeleteQuietly();
  // The view still holds its object after the deletion, so centre and size can be read. A centre
  // of (4.5, 2.5) and a size of 1 by 1 give the corner (4, 2).
  Blast(RootObject()->Center() - RootObject()->Size() / 2.f);
}

Routine FireworkObject::ExplodeCo(float fuseDuration, float moveDuration) {
  const Vector3 rest = FireworkTransform->LocalPosition();
  co_await FuseCo(fuseDuration);
  co_await MoveCo(rest, moveDuration);
  // Away from its realm the firework skips the bang, but still grows back and rearms.
  if (IsInCurrentRealm()) PerformExplosion(RocketTip(rest));
  co_await RestoreCo(rest);
  Rearm();
}

void FireworkObject::PerformExplosion(Vector2 point) {
  Jellies::Particles().FireEffect(Jellies::Particles().FireworkExplosion, {point, kEffectZ});
  Blast(GridUtils::PositionToGridPosition(point));
}

Vector2 FireworkObject::RocketTip(const Vector3& rest) const { return FireworkTransform->Position() + rest; }

Routine FireworkObject::MoveCo(Vector3 rest, float moveDuration) {
  for (const float start = Time::Now(); Time::Now() - start < moveDuration;) {
    KeepFuseSounding();
    const float t = (Time::Now() - start) / moveDuration;
    // The cube makes for a slow start: at half the time the rocket is 5 * 0.125 = 0.625 up, and
    // shakes half as hard.
    FireworkTransform->SetLocalPosition(rest + kUp * (UpwardsMovement * t * t * t) + Shake() * (1 - t));
    if (Jellies::CollisionSystem().HitTest(RocketTip(rest), CollisionLayerMask::CharacterLayerMask)) co_return;
    co_await NextFrame();
  }
  // The loop ends before it has posed t = 1, so the last step to full height is made here.
  FireworkTransform->SetLocalPosition(rest + kUp * UpwardsMovement);
}

Routine FireworkObject::RestoreCo(Vector3 rest) {
  if (fuse) fuse->Stop();
  for (const float start = Time::Now();;) {
    const float scale = Lerp(0.1f, 1.f, (Time::Now() - start) / kRegrowDuration);
    FireworkTransform->SetLocalScale(scale);
    FireworkTransform->SetLocalPosition(rest * scale);
    // Checked after the pose, so the frame in which the time runs out still updates the rocket.
    if (Time::Now() - start >= kRegrowDuration) co_return;
    co_await NextFrame();
  }
}

}  // namespace kelmo
