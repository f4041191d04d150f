/*
 * Points a reusable collider at one cell's copied data, and picks its layer by whether the jelly
 * can be passed through.
 */
#include "world/jelly/jelly_controller.h"

#include "engine/io/log.h"

namespace kelmo {

JellyController::JellyController() : collider_(*this, {}, Jelly::BoundsAtPosition({}), CollisionLayer::Jellies) {}

void JellyController::SetData(std::int64_t jellyAsInt, Vector2 position) {
  Jelly = kelmo::Jelly(jellyAsInt);
  collider_.SetPosition(position);
  if (collider_.Parent()) Log::Error("Improperly reused jellycontroller");
  collider_.SetLayer(Jelly.IsPassthrough() ? CollisionLayer::JellyPassthrough : CollisionLayer::Jellies);
}

// Detaches the collider, as SetData logs an error if a parent is still set on the next loan.
void JellyController::PrepareForReuse() { collider_.SetParent(nullptr); }

}  // namespace kelmo
