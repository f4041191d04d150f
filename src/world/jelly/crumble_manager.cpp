/*
 * Times how long crumbling jellies are touched, and turns lasting contact into a removal and a
 * respawn order. CrumbleAt opens or refreshes one case per cell; Update then ages the open cases,
 * drops those whose contact has lapsed and dissolves those that pass the limit. The jelly itself
 * is looked up afresh in the realm, so a case holds just a cell and its times.
 */
#include "world/jelly/crumble_manager.h"

#include <algorithm>

#include "engine/scene/time.h"
#include "framework/orders/order_manager.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/simply_audio.h"
#include "world/effects/particle_hub.h"
#include "world/jellies.h"
#include "world/jelly/jelly_manager.h"
#include "world/model/realm.h"
#include "world/model/world.h"

namespace kelmo {
namespace {

// At 60 frames a second, five missed frames (0.083 s) still count as unbroken contact.
constexpr float kLongestGapInContact = 0.1f;
constexpr float kSecondsToDissolve = 1;
constexpr float kRespawnSeconds = 2;
constexpr int kFramesBetweenCracks = 10;

}  // namespace

void CrumbleManager::CrumbleAt(Vector2 at) {
  const std::optional<Jelly> jelly = realm_.JellyManager().JellyAtPosition(at);
  if (!jelly || jelly->Behaviour() != JellyBehaviour::Crumbling) return;
  const auto known = std::ranges::find(activeCrumble_, Vector2i(at), &CrumbleCase::cell);
  CrumbleCase& crumble =
      known != activeCrumble_.end() ? *known : activeCrumble_.emplace_back(CrumbleCase{Vector2i(at)});
  crumble.lastCrumble = Time::Now();
}

void CrumbleManager::Update() {
  for (CrumbleCase& crumble : activeCrumble_) Tick(crumble);
  // Erased after the loop, since removing a case during it would invalidate the iteration.
  std::erase_if(activeCrumble_, [](const CrumbleCase& crumble) { return crumble.finished; });
}

void CrumbleManager::Tick(CrumbleCase& crumble) {
  // A lapsed case is dropped with its timer, so a later touch starts from zero: 0.6 s, a break,
  // then 0.6 s does not dissolve the jelly.
  crumble.finished = Time::Now() - crumble.lastCrumble >= kLongestGapInContact;
  if (crumble.finished) return;

  JelliesParticleHub& particles = Jellies::Particles();
  if (Time::FrameCount() % particles.CrumbleJelly.BurstInterval == 0)
    particles.FireEffectBurst(particles.CrumbleJelly, {crumble.cell.Add(Vector2(0.5f)), -1});
  if (Time::FrameCount() % kFramesBetweenCracks == 0)
    Jellies::Audio().PlayEffect(Jellies::Sounds().CrumblingJellyCracks);

  crumble.crumbleTimer += Time::Delta();
  crumble.finished = crumble.crumbleTimer > kSecondsToDissolve;
  if (crumble.finished) Dissolve(crumble.cell.ToVector2());
}

void CrumbleManager::Dissolve(Vector2 position) {
  // The player may have taken it away from under the character.
  const std::optional<Jelly> jelly = realm_.JellyManager().JellyAtPosition(position);
  if (!jelly) return;
  Jellies::Audio().PlayEffect(Jellies::Sounds().CrumblingJellyDissolves);
  realm_.JellyManager().RemoveJellyAtPosition(position, JellyAnimationFlag::NONE, true);
  // The order carries the copy taken before the removal, because the cell no longer holds the
  // jelly's kind and mask.
  realm_.World().OrderManager().PlaceOrder<SpawnJellyOrder>().Init(
      jelly->DataAsInt64(), realm_.Id(), position, kRespawnSeconds,
      JelliesAudioHubGame::GetSoundIdFromName("CrumblingJellyReappears"), JellyAnimationFlag::APPEAR_AS_REAPPER);
}

}  // namespace kelmo
