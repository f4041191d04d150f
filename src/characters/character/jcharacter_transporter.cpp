/*
 * Moves a hidden character through transport jellies cell by cell, and puts it back into the world
 * at the exit. StartTransport places the trail in front of the first jelly, Tick cuts the frame
 * into short steps, and Update moves the trail within its cell or lets CrossInto choose what
 * happens at the border. The phase ties these together: while it is Idle nothing moves, and only
 * then can a new ride start. Setup must have run before, since it creates the trail.
 */
#include "characters/character/jcharacter_transporter.h"

#include "characters/character/jcharacter_controller.h"
#include "characters/collision/collision_system.h"
#include "engine/scene/time.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/simply_audio.h"
#include "world/effects/particle_hub.h"
#include "world/jellies.h"
#include "world/jelly/jelly_manager.h"

namespace kelmo {
namespace {

constexpr float kSpeed = 6;
constexpr float kLongestStep = 0.1f;
// A step covers at most 6 * 0.1 = 0.6 of a cell along the chain, so it cannot skip one. A frame
// moves the trail for 0.6 seconds at most; the rest of a longer one is dropped.
constexpr int kMaxSteps = 6;
constexpr float kCenteringRate = 10;

Vector2 CenterOf(Vector2i cell) { return cell.Add(Vector2(0.5f)); }

bool IsTransportAt(Vector2 point) {
  const std::optional<Jelly> jelly = Jellies::JellyManager().JellyAtPosition(point);
  return jelly && jelly->IsTransport();
}

}  // namespace

void JCharacterTransporter::Setup() {
  trail_ = &Jellies::Particles().TeleportTrail.Instantiate();
  trail_->SetActive(false);
}

void JCharacterTransporter::Destroy() {
  if (trail_) trail_->Destroy();
}

void JCharacterTransporter::StartTransport(Vector2 position, Vector2 direction) {
  if (phase_ != Phase::Idle) return;
  character_.MakeInvisible();
  PlayIfVisible(Jellies::Sounds().EnterTransportJelly);
  Jellies::Particles().FireEffect(Jellies::Particles().TeleportStart, character_.View.Center());

  phase_ = Phase::Entering;
  currentDirection_ = direction;
  // The middle of the cell before the jelly: for a jelly at (4, 2) entered to the right, (3.5,
  // 2.5).
  trailPos_ = position - direction + 0.5f;
  jellyPos_ = Vector2i(trailPos_);
  trail_->SetPosition({trailPos_, 0});
  trail_->SetActive(true);
}

void JCharacterTransporter::Tick() {
  float rest = Time::Delta();
  for (int step = 0; step < kMaxSteps && rest > 0 && phase_ != Phase::Idle; ++step) {
    const float h = std::min(rest, kLongestStep);
    rest -= h;
    Update(h);
  }
  if (phase_ != Phase::Idle && character_.IsVisible()) {
    soundSource_ = Jellies::Audio().PlayLoop(Jellies::Sounds().MoveInTransportJelly, soundSource_);
  }
}

void JCharacterTransporter::Update(float h) {
  const Vector2 next = CalculateNextPosLerpedToCenter(h);
  if (Vector2i(next) == jellyPos_) {
    trailPos_ = next;
  } else if (phase_ == Phase::Leaving) {
    // CrossInto leaves jellyPos_ at the last jelly when it sets Leaving, so the next step sees a
    // different cell and ends the ride here.
    Stop();
    return;
  } else {
    CrossInto(next, h);
  }
  trail_->SetPosition({trailPos_, 0});
  // The camera and the saved record follow the character.
  character_.SetPosition(trailPos_);
}

// A step ahead, drawn towards the middle of the chain.
Vector2 JCharacterTransporter::CalculateNextPosLerpedToCenter(float h) const {
  const Vector2 ahead = trailPos_ + currentDirection_ * (kSpeed * h);
  const Vector2 center = CenterOf(jellyPos_);
  // Drops the sideways offset and keeps the progress: around the center (3.5, 2.5), heading right,
  // (3.8, 2.7) becomes (3.8, 2.5). This needs a direction of length one.
  const Vector2 onCenterLine = center + glm::dot(ahead - center, currentDirection_) * currentDirection_;
  return Lerp(ahead, onCenterLine, Time::Delta() * kCenteringRate);
}

void JCharacterTransporter::CrossInto(Vector2 next, float h) {
  const bool inWorld = CollisionSystem::IsPositionWithinWorldBounds(next);
  // Must come before the phase changes, because IsOccupied counts the first cell as occupied while
  // the phase is still Entering.
  const bool blocked = !inWorld || IsOccupied(next);
  if (inWorld) phase_ = Phase::Inside;

  if (inWorld && blocked && IsTransportAt(next)) {
    trailPos_ = next;
    jellyPos_ = Vector2i(next);
    return;
  }
  // Tried even when the cell ahead is free, so a side branch wins over leaving the chain.
  if (TryChangeDirection(h)) return;
  if (blocked) return Bounce();
  phase_ = Phase::Leaving;
  trailPos_ = next;
}

bool JCharacterTransporter::IsOccupied(Vector2 next) const {
  return phase_ == Phase::Entering || Jellies::CollisionSystem().HitTest(next, CollisionLayerMask::CharacterLayerMask);
}

bool JCharacterTransporter::TryChangeDirection(float h) {
  const Vector2 left(-currentDirection_.y, currentDirection_.x);
  return TryTurnInDirection(left, h) || TryTurnInDirection(-left, h);
}

bool JCharacterTransporter::TryTurnInDirection(Vector2 direction, float h) {
  if (!IsTransportAt(CenterOf(jellyPos_) + direction)) return false;
  currentDirection_ = direction;
  // The step starts near the border just reached, not in the middle; the centering then draws the
  // trail onto the new line.
  trailPos_ += direction * (kSpeed * h);
  jellyPos_ = Vector2i(trailPos_);
  return true;
}

void JCharacterTransporter::Bounce() {
  PlayIfVisible(Jellies::Sounds().BounceInTransportJelly);
  currentDirection_ = -currentDirection_;
}

void JCharacterTransporter::Stop() {
  phase_ = Phase::Idle;
  trail_->SetActive(false);
  character_.TeleportTo(trailPos_, currentDirection_);
  PlayIfVisible(Jellies::Sounds().ExitTransportJelly);
}

void JCharacterTransporter::PlayIfVisible(const SAEffect* sound) const {
  if (character_.IsVisible()) Jellies::Audio().PlayEffect(sound);
}

}  // namespace kelmo
