#pragma once

#include <optional>

#include "characters/character/jcharacter_id.h"
#include "framework/lifecycle/master_behaviour.h"

namespace kelmo {

class ClipPlayer;

// The eye of a jelly. It blinks, looks about, watches a finger or a character, and nods off when it is left alone.
class JellyEye final : public MasterBehaviour {
 public:
  enum class State {
    FollowingFinger,
    Idle,
    Nervous,
    SuspiciousStart,
    Suspicious,
    SuspiciousEnd,
    SleepyStart,
    Sleepy,
    SleepyEnd,
    FallingAsleep,
    Asleep,
    WakingUp,
    FollowCharacter,
  };

  // Left alone for this many seconds, it is as sleepy as it gets.
  static constexpr float lastInteractionMaxTime = 5;

  // The open lids lie at the back of the ball.
  static constexpr Vector3 kUpperLidOpen{-90, 0, 0};
  static constexpr Vector3 kLowerLidOpen{90, 0, 0};

  State CurrentState() const { return currentState_; }
  void SetCurrentState(State state);
  bool IsDisappearing() const { return currentState_ == State::FallingAsleep || currentState_ == State::Asleep; }

  // The eye lies at its anchor plus LocalPosition times DeformScale.
  const Vector3& ParentPosition() const { return parentPosition_; }
  void SetParentPosition(const Vector3& position);

  // What it looks at. A point away from the eye counts as attention, and keeps it awake.
  Vector2 FingerPosition() const { return fingerPosition_; }
  void SetFingerPosition(Vector2 position);

  void FollowCharacter(JCharacterId character);

  // Shows it, waking up, or hides it. Its object stays active either way.
  void SetActive(bool active);
  void SetLayer(Layer layer);

  // Undoes all that an owner may have set.
  void PrepareForReuse();

  // What an idle eye does next, for a roll of 0..1 and a sleepiness of 0..1.
  static std::optional<State> ChooseNextState(float roll, float sleepiness);

  Vector3 LocalPosition;
  Vector3 DeformScale{1};
  State nextState = State::FollowingFinger;
  JCharacterId followCharacterId = JCharacterId::NONE;

  // Wired by the builder.
  ClipPlayer* animation = nullptr;
  SceneObject* EyeRootTrans = nullptr;
  SceneObject* EyeLidUpperTrans = nullptr;
  SceneObject* EyeLidLowerTrans = nullptr;
  SceneObject* PupilTrans = nullptr;

 private:
  void Tick() override;

  void UpdateAnimations();
  void Watch(std::optional<Vector2> point);
  std::optional<Vector2> HeldFinger() const;
  std::optional<Vector2> FollowedChest() const;
  void FollowFingerPosition();
  void LerpDefaultValues();
  void Blink();
  void ResetBlinkTimer();
  float Sleepiness() const;
  Vector2 FromFinger() const { return Vector2(parentPosition_ + LocalPosition) - fingerPosition_; }

  State currentState_ = State::Asleep;
  Vector3 parentPosition_;
  Vector2 fingerPosition_;
  float transitionTimer_ = 0;
  float blinkTimer_ = 0;
  float lastInteractionTime_ = 0;
  bool moving_ = false;
};

}  // namespace kelmo
