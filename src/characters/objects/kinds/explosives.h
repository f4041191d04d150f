#pragma once

#include "characters/objects/jobject_view.h"

namespace kelmo {

class SALoop;
class SASource;

// What bombs and fireworks share: a tap, magic or a blast lights the fuse, and once it is lit nothing else matters.
class ExplosiveObject : public JObjectView {
 public:
  ParticleSystem* fuse = nullptr;
  const SALoop* fuseSound = nullptr;

 protected:
  explicit ExplosiveObject(float tapFuseDuration) : tapFuseDuration_(tapFuseDuration) {}

  // Starts the explosion's routine, unless one is running.
  void Light(Routine explosion);

  // Shakes on the spot, with sparks.
  Routine FuseCo(float duration);
  void KeepFuseSounding();
  // Bangs, and destroys the jellies and objects within a cell of a box of its own size with this corner.
  void Blast(Vector2 corner);
  void Rearm() { Locked = exploding_ = false; }

  // A view lingers for a frame after its object is deleted or its realm is left, and must not blast what is there then.
  bool IsInCurrentRealm() const;

 private:
  void OnTap() override;
  void MagicTrigger() override;
  void HandleExplosion() override;

  virtual void Ignite(float fuseDuration) = 0;

  float tapFuseDuration_;
  bool exploding_ = false;
  Handle<SASource> fuseSoundSource_;
};

// Blows itself up, and what is around it.
class BombObject final : public ExplosiveObject {
 public:
  BombObject() : ExplosiveObject(2) {}

  void Expolde(float duration) { Light(ExpoldeCo(duration)); }

 private:
  void Setup() override;
  void Ignite(float fuseDuration) override { Expolde(fuseDuration); }
  Routine ExpoldeCo(float duration);
};

// Sends up a rocket that bursts at its full height or at the first solid thing, and grows a new one.
class FireworkObject final : public ExplosiveObject {
 public:
  static constexpr float MOVE_DURATION = 1;
  static constexpr float UpwardsMovement = 5;

  FireworkObject() : ExplosiveObject(1) {}

  void Explode(float fuseDuration, float moveDuration) { Light(ExplodeCo(fuseDuration, moveDuration)); }

  SceneObject* FireworkTransform = nullptr;  // The rocket.

 private:
  void Ignite(float fuseDuration) override { Explode(fuseDuration, MOVE_DURATION); }
  Routine ExplodeCo(float fuseDuration, float moveDuration);
  Routine MoveCo(Vector3 rest, float moveDuration);
  void PerformExplosion(Vector2 point);
  Routine RestoreCo(Vector3 rest);
  Vector2 RocketTip(const Vector3& rest) const;
};

}  // namespace kelmo
