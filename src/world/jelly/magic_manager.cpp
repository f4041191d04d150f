/*
 * Spreads light ring by ring through touching magic jellies. StartMagic seeds a chain and lights
 * its first cell at once; Tick then steps each chain that is due, gathers the new rings, drops
 * finished chains and lights the gathered cells. Lighting a cell shows a sparkle and triggers the
 * objects on its four sides, which may call back into this class.
 */
#include "world/jelly/magic_manager.h"

#include <algorithm>

#include "engine/scene/time.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/simply_audio.h"
#include "world/effects/particle_hub.h"
#include "world/jellies.h"
#include "world/jelly/jelly_manager.h"
#include "world/model/realm.h"

namespace kelmo {
namespace {

using JellyConnectionExtensions::OffsetFromConnection;

bool IsMagic(Vector2i cell) {
  const std::optional<Jelly> jelly = Jellies::JellyManager().JellyAtPosition(cell.ToVector2());
  return jelly && jelly->Behaviour() == JellyBehaviour::Magic;
}

}  // namespace

void MagicManager::StartMagic(Vector2 startAt) {
  // The start may be a jelly of any behaviour; only the cells reached from it must be magic.
  if (!Jellies::JellyManager().JellyAtPosition(startAt)) return;
  if (ChainCount() >= MAX_CHAINS)
    activeMagicChains_.erase(std::ranges::max_element(activeMagicChains_, {}, &MagicChain::stepCount));
  const Vector2i cell(startAt);
  activeMagicChains_.push_back({.activeSet = {cell}, .visitedPositions = {cell}});
  Light(cell);
}

void MagicManager::Tick() {
  if (activeMagicChains_.empty()) return;
  magicSoundSource_ = Jellies::Audio().PlayLoop(Jellies::Sounds().MagicJellyLoop, magicSoundSource_);

  // Collected first: a woken object may start or stop a chain.
  cellsToLight_.clear();
  for (MagicChain& chain : activeMagicChains_) {
    // A new chain steps on its first tick. Later steps wait out the delay, and a long frame still
    // gives just one.
    if (chain.stepCount > 0 && Time::Now() - chain.lastStepTime <= MAGIC_STEP_DELAY) continue;
    chain.Step();
    cellsToLight_.insert(cellsToLight_.end(), chain.activeSet.begin(), chain.activeSet.end());
  }
  // The last ring is already copied, so it is still lit: the 15th step makes stepCount 15, above
  // 14, and ends the chain.
  std::erase_if(activeMagicChains_, std::mem_fn(&MagicChain::IsDead));
  for (Vector2i cell : cellsToLight_) Light(cell);
}

// Magic passes between any two magic jellies that touch, joined or not.
void MagicManager::MagicChain::Step() {
  const std::ptrdiff_t visitedBefore = std::ssize(visitedPositions);
  for (Vector2i cell : activeSet) {
    for (int side : Jelly::AllAxisConnections) {
      const Vector2i next = cell + OffsetFromConnection(side);
      if (IsMagic(next) && std::ranges::find(visitedPositions, next) == visitedPositions.end())
        visitedPositions.push_back(next);
    }
  }
  // Cells appended during this step are the new ring. If none were, the ring is empty and the
  // chain dies.
  activeSet.assign(visitedPositions.begin() + visitedBefore, visitedPositions.end());
  lastStepTime = Time::Now();
  ++stepCount;
}

void MagicManager::Light(Vector2i cell) {
  ActivateEffectAtPosition(cell);
  for (Vector2i side : {Vector2i::up, -Vector2i::up, -Vector2i::right, Vector2i::right})
    Jellies::CurrentRealm().MagicTriggerObjectAt((cell + side).ToVector2());
}

// A cell that is still sparkling does not start again.
void MagicManager::ActivateEffectAtPosition(Vector2i cell) {
  std::erase_if(sparkles_, [](const Sparkle& sparkle) { return Time::Now() > sparkle.endTime; });
  if (std::ranges::find(sparkles_, cell, &Sparkle::cell) != sparkles_.end()) return;
  const ParticleEffect* effect =
      Jellies::Particles().FireEffect(Jellies::Particles().MagicJelly, {cell.Add(Vector2(0.5f)), 0});
  // Without an effect nothing is remembered, so the next light on this cell tries again.
  if (effect) sparkles_.push_back({cell, Time::Now() + effect->LongestPartDuration()});
}

}  // namespace kelmo
