#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/objects/jobject_input.h"
#include "framework/lifecycle/master_behaviour.h"

namespace kelmo {

class Animator;
class Curve;
class JellyObject;
class ParticleSystem;
class SAEffect;
struct AnimationEvent;
struct LiftedWork;

// Shows one object and lets it answer the player: it is dragged and snaps onto the grid, wobbles when tapped, and
// plays its trigger. The kinds of object derive from it, and call its Tick first in their own.
class JObjectView : public MasterBehaviour {
 public:
  // In front of every object that is at rest.
  static constexpr float kEffectZ = -2;

  // The view keeps its object alive, so either may delete the other and carry on to the end of the frame.
  JellyObject* RootObject() const { return rootObject_.get(); }
  virtual void SetRootObject(std::shared_ptr<JellyObject> newRootObject);

  bool InGameCamera() const;
  // Its object has crossed between the interface and the world; on screen it stays where and as large as it was.
  virtual void OnCameraChanged();
  // Over the interface, 1 is the size of an inventory item.
  void SetScale(float scale);
  void UpdateToPositionBasedOnScale(Vector2 newPosition);

  void StartMoveing();

  bool IsMovingIntoPosition() const { return isMovingIntoPosition_; }
  bool IsMoving() const { return isMovedByUser_ || isMovingIntoPosition_; }

  void AnimateTapCreate();
  void DeleteObject();

  virtual void OnTap();
  virtual void MagicTrigger();
  virtual void HandleExplosion() { DeleteQuietly(); }
  virtual void BounceTrigger() {}

  virtual void OnLoadInWorld() {}
  virtual void OnCreateInWorld() {}
  virtual void OnUserCreated() {}
  virtual void OnRemovedFromWorld() {}  // Picked up.
  virtual void OnReleasedInWorld() {}   // Let go, and about to snap.
  virtual void OnDeleteObject() {}      // The view is going. May come twice.

  void Tick() override;

  JObjectInput Input{*this};
  bool Locked = false;  // It cannot be picked up.
  std::function<void(JObjectView&)> OnRelease;

  // Wired by the template.
  Vector3 offset{0.5f, 0, 0};  // From the anchor cell's corner to the model's origin.
  const SAEffect* TriggerSound = nullptr;
  ParticleSystem* TriggerParticles = nullptr;
  Animator* TriggerAnimator = nullptr;
  std::string TriggerCondition;
  bool TriggerOnTap = false;
  bool TriggerOnMagic = false;
  bool Toggle = false;  // The trigger switches the object on and off.
  // What the events of its clips can play.
  std::vector<const SAEffect*> SoundEffects;
  std::vector<ParticleSystem*> ParticleEffects;

 protected:
  void Init() override;

  bool IsOn() const;
  // Also puts back a view that was in the middle of a wobble.
  void StopAllRoutines();
  void PrepareDeleteAnimation(float duration);
  void FireMagicEffect() const;
  void DeleteQuietly();

 private:
  void UpdateViewLayer();
  void UpdateTargetScale();
  float Depth() const;

  void FollowPan();
  Vector2 DragTargetInWorld(Vector2 finger);
  void EndMove();
  Routine MoveToTargetAnimation();
  void Land();
  void LandAtOnce();

  void React(bool trigger);
  void Trigger();
  void UpdateLoopingParticles();
  void OnClipEvent(const AnimationEvent& event) const;
  Routine AnimateScale(const Curve* curve, float duration, float startScale, float targetScale);

  std::shared_ptr<JellyObject> rootObject_;
  std::shared_ptr<const LiftedWork> lift_;  // From the pick-up in the world to the landing.
  bool isMovedByUser_ = false;
  bool isMovingIntoPosition_ = false;
  bool canPushCamera_ = true;
  bool hearsInterruptions_ = false;
  Vector2 moveTarget_;

  float scale_ = 1;
  float targetScale_ = 1;
  float guiScale_ = 1;
  bool isAnimatingScale_ = false;
  Vector3 orgPos_;
  float lastToggleTime_ = -1;
};

}  // namespace kelmo
