#pragma once

#include <string>
#include <vector>

#include "engine/scene/template.h"
#include "framework/lifecycle/master_behaviour.h"
#include "world/effects/particle_effect.h"

namespace kelmo {

// An effect of the scene's table, and the copies of it that take turns to play. An empty one fires nothing.
class EffectSlot {
 public:
  explicit operator bool() const { return !name.empty(); }

  // -1 until it has been fired once.
  float LongestPartDuration() const;

  std::string name;  // In assets/particles.
  Layer layer = Layer::Default;
  int poolSize = 1;
  int BurstAmount = 1;
  int BurstInterval = 4;  // In frames.
  const SAEffect* SoundEffect = nullptr;

 private:
  friend class ParticleHub;

  std::vector<Handle<ParticleEffect>> pool_;
  size_t next_ = 0;
};

// Fires effects. Their copies are made at the first fire and kept under the hub's owner.
class ParticleHub : public SubComponent {
 public:
  // Answers the copy that is going to play, for a caller that wants to move it or stop it.
  ParticleEffect* FireEffect(EffectSlot& slot, const Vector3& position);
  void FireEffect(EffectSlot& slot, const Vector3& position, const Quaternion& rotation);
  void FireEffectBurst(EffectSlot& slot, const Vector3& position, const Quaternion& rotation = {});

  void CheckEffect(EffectSlot& slot) const;

  // A copy of the caller's own, outside the slot's turns.
  ParticleEffect& Instantiate(const EffectSlot& slot) const;

  static void StopAllParticleEffects();

 private:
  ParticleEffect* GetEffect(EffectSlot& slot) const;
};

// The game scene's effects, as tables/effects.txt sets them up.
class JelliesParticleHub final : public ParticleHub {
 public:
  JelliesParticleHub();

  EffectSlot DestroyJelly;
  EffectSlot CreateJelly;
  EffectSlot MagicJelly;
  EffectSlot CrumbleJelly;
  EffectSlot MergeIndicationJellies;
  EffectSlot StuckSplat;
  EffectSlot BoomBounce;
  EffectSlot SuperBoomBounce;
  Template<SceneObject> TeleportTrail;  // Trails from the moment it is made; its maker moves and destroys it.
  EffectSlot TeleportStart;
  EffectSlot TeleportEnd;
  EffectSlot CreateObject;
  EffectSlot BombExplotion;
  EffectSlot FireworkExplosion;
  EffectSlot PopupJelly;
  EffectSlot DroppedJelly;
  EffectSlot DirectionalJellyReplace;
  EffectSlot DirectionalJellyAppear;
  EffectSlot PenMagic;
  EffectSlot ColorPickEffect;
  EffectSlot NewInventoryItem;
  EffectSlot ObjectCollected;
  EffectSlot DanceSpotlight;
  EffectSlot DanceBlockHighlight;
  EffectSlot SwimStrokeBubbles;
  EffectSlot WaterSplash;
};

}  // namespace kelmo
