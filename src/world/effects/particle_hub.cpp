/*
 * Plays effects from small pools of copies that are used in turn. A slot's settings come from the
 * effects table when the game scene's hub is constructed, and its copies are made at the first
 * fire, as children of the hub's owner. Firing goes through GetEffect, which fills the pool if
 * need be and picks the next copy. The pool and the turn live in the slot, so firing changes the
 * slot that the caller passes in.
 */
#include "world/effects/particle_hub.h"

#include "engine/io/text_table.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scenes.h"
#include "world/audio/sounds.h"

namespace kelmo {
namespace {

// A number that the entry leaves out keeps the slot's own default: 1 copy, a burst of 1 and an
// interval of 4.
EffectSlot ReadSlot(const TextTable::Entry& entry) {
  entry.AllowOnly({"copies", "burst", "interval", "interface", "sound"});
  EffectSlot slot;
  slot.name = entry.Name();
  slot.layer = entry.Bool("interface") ? Layer::UI : Layer::Default;
  slot.poolSize = entry.Int("copies", slot.poolSize);
  slot.BurstAmount = entry.Int("burst", slot.BurstAmount);
  slot.BurstInterval = entry.Int("interval", slot.BurstInterval);
  if (const TextTable::Field* sound = entry.Find("sound")) slot.SoundEffect = &SAEffect::Named(sound->Text());
  // GetEffect takes a remainder by the pool's size, so a slot of 0 copies would divide by zero.
  if (slot.poolSize < 1 || slot.BurstInterval < 1) entry.Fail("copies and interval must be at least 1");
  return slot;
}

SceneObject& BuildTeleportTrail(SceneObject& object) {
  auto& trail = object.Add<ParticleSystem>();
  trail.Load("TeleportTrail");
  trail.Play();
  return object;
}

}  // namespace

// Filling the pool with CheckEffect ends the -1 too. The duration comes from the recipe, so it
// does not matter whether the copies still exist.
float EffectSlot::LongestPartDuration() const { return pool_.empty() ? -1 : ParticleRecipe::Named(name).duration; }

// Null for an empty slot. The copy stays in the slot's turns: with 1 copy, the next fire moves the
// same one again.
ParticleEffect* ParticleHub::FireEffect(EffectSlot& slot, const Vector3& position) {
  ParticleEffect* effect = GetEffect(slot);
  if (effect) effect->Fire(position);
  return effect;
}

void ParticleHub::FireEffect(EffectSlot& slot, const Vector3& position, const Quaternion& rotation) {
  if (ParticleEffect* effect = GetEffect(slot)) effect->Fire(position, rotation);
}

void ParticleHub::FireEffectBurst(EffectSlot& slot, const Vector3& position, const Quaternion& rotation) {
  if (ParticleEffect* effect = GetEffect(slot)) effect->FireBurst(position, rotation, slot.BurstAmount);
}

// Tops the pool up to poolSize, so it can be called ahead of the first fire to make the copies
// early. A pool that is already larger is left as it is.
void ParticleHub::CheckEffect(EffectSlot& slot) const {
  while (slot && std::ssize(slot.pool_) < slot.poolSize) slot.pool_.emplace_back(&Instantiate(slot));
}

ParticleEffect* ParticleHub::GetEffect(EffectSlot& slot) const {
  if (!slot) return nullptr;
  CheckEffect(slot);
  // With 3 copies the turns go 0, 1, 2, 0. A lost copy keeps its place in the pool, so it is
  // replaced there and the size stays the same.
  Handle<ParticleEffect>& effect = slot.pool_[slot.next_++ % slot.pool_.size()];
  // A copy that was hung on a character has gone with it.
  if (!effect) effect = &Instantiate(slot);
  return effect;
}

// The particle system has to be added first, because the effect keeps a reference to it.
ParticleEffect& ParticleHub::Instantiate(const EffectSlot& slot) const {
  SceneObject& object = Object().AddChild(slot.name);
  object.SetLayer(slot.layer);
  auto& system = object.Add<ParticleSystem>();
  system.Load(slot.name);
  return object.Add<ParticleEffect>(system, slot.SoundEffect);
}

// Searches the scenes and not the slots, so that copies made directly with Instantiate are stopped
// as well.
void ParticleHub::StopAllParticleEffects() {
  Scenes::All().ForEachInChildren<ParticleEffect>([](ParticleEffect& effect) {
    if (effect.Object().IsActive()) effect.Stop();
  });
}

JelliesParticleHub::JelliesParticleHub() : TeleportTrail("TeleportTrail", BuildTeleportTrail) {
  const TextTable table = TextTable::Load("tables/effects.txt");
  DestroyJelly = ReadSlot(table["DestroyJelly"]);
  CreateJelly = ReadSlot(table["CreateJelly"]);
  MagicJelly = ReadSlot(table["MagicJelly"]);
  CrumbleJelly = ReadSlot(table["CrumbleJelly"]);
  MergeIndicationJellies = ReadSlot(table["MergeIndicationJellies"]);
  StuckSplat = ReadSlot(table["StuckSplat"]);
  BoomBounce = ReadSlot(table["BoomBounce"]);
  SuperBoomBounce = ReadSlot(table["SuperBoomBounce"]);
  TeleportStart = ReadSlot(table["TeleportStart"]);
  TeleportEnd = ReadSlot(table["TeleportEnd"]);
  CreateObject = ReadSlot(table["CreateObject"]);
  BombExplotion = ReadSlot(table["BombExplotion"]);
  FireworkExplosion = ReadSlot(table["FireworkExplosion"]);
  PopupJelly = ReadSlot(table["PopupJelly"]);
  DroppedJelly = ReadSlot(table["DroppedJelly"]);
  DirectionalJellyReplace = ReadSlot(table["DirectionalJellyReplace"]);
  DirectionalJellyAppear = ReadSlot(table["DirectionalJellyAppear"]);
  PenMagic = ReadSlot(table["PenMagic"]);
  ColorPickEffect = ReadSlot(table["ColorPickEffect"]);
  NewInventoryItem = ReadSlot(table["NewInventoryItem"]);
  ObjectCollected = ReadSlot(table["ObjectCollected"]);
  DanceSpotlight = ReadSlot(table["DanceSpotlight"]);
  DanceBlockHighlight = ReadSlot(table["DanceBlockHighlight"]);
  SwimStrokeBubbles = ReadSlot(table["SwimStrokeBubbles"]);
  WaterSplash = ReadSlot(table["WaterSplash"]);
}

}  // namespace kelmo
