#pragma once

#include "framework/lifecycle/master_behaviour.h"
#include "framework/values/vector2i.h"

namespace kelmo {

class JCharacterController;
class SAEffect;
class SASource;

// Carries a hidden character, as a glowing trail, along a chain of transport jellies: straight on if it can, else
// left, else right, and out into the first free cell. At a dead end it turns back.
class JCharacterTransporter final : public SubComponent {
 public:
  explicit JCharacterTransporter(JCharacterController& character) : character_(character) {}

  // Into the jelly with this lower left corner.
  void StartTransport(Vector2 position, Vector2 direction);

  void Setup() override;
  void Tick() override;
  void Destroy() override;

 private:
  enum class Phase { Idle, Entering, Inside, Leaving };

  void Update(float h);
  Vector2 CalculateNextPosLerpedToCenter(float h) const;
  void CrossInto(Vector2 next, float h);
  bool IsOccupied(Vector2 next) const;
  bool TryChangeDirection(float h);
  bool TryTurnInDirection(Vector2 direction, float h);
  void Bounce();
  void Stop();
  void PlayIfVisible(const SAEffect* sound) const;

  JCharacterController& character_;
  Handle<SceneObject> trail_;
  Phase phase_ = Phase::Idle;
  Vector2 currentDirection_;
  Vector2 trailPos_;
  Vector2i jellyPos_;  // The last cell of the chain that the trail was in.
  Handle<SASource> soundSource_;
};

}  // namespace kelmo
