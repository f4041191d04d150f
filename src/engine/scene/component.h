#pragma once

#include <string_view>

#include "engine/scene/handle.h"
#include "engine/scene/routine.h"

namespace kelmo {

class SceneObject;

// A piece of behaviour on a scene object, which owns it. Made by SceneObject::Add.
class Component : public Tracked {
 public:
  virtual ~Component() = default;

  // Not yet there in a constructor.
  SceneObject& Object() const { return *object_; }

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return live_; }

  // Takes it off its object at the end of the frame.
  void Remove();

  // Runs OnStart now rather than at the start of the next frame; it never runs twice.
  void EnsureStarted();

  // Runs the first step at once. A routine ends with its host, and goes on while the host is inactive.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

 protected:
  // Once, when its object is first active and its builder has finished: every wake comes before any start.
  virtual void OnWake() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}  // Even if it never woke. What is destroyed with it can still be read.

  // Each frame, in this order, while it is active and enabled. The empty ones take themselves off the frame's
  // lists, so an override must not call them.
  virtual void OnFixedStep() { Leave(Phase::FixedStep); }
  virtual void OnUpdate() { Leave(Phase::Update); }
  virtual void OnAnimate() { Leave(Phase::Animate); }
  virtual void OnLateUpdate() { Leave(Phase::LateUpdate); }
  virtual void OnSubmit() { Leave(Phase::Submit); }  // Hands meshes to Graphics::Draw; once for each camera.
  virtual void OnOverlay() { Leave(Phase::Overlay); }

  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // A message sent to its object by name. Answers whether it knows the method.
  virtual bool OnMessage(std::string_view /*method*/, std::string_view /*text*/) { return false; }

 private:
  friend class SceneObject;
  friend class Stage;

  enum class Phase { FixedStep, Update, Animate, LateUpdate, Submit, Overlay, Count };

  void Leave(Phase phase) { leftPhases_ |= 1U << static_cast<int>(phase); }
  bool HasLeft(Phase phase) const { return (leftPhases_ >> static_cast<int>(phase)) & 1; }
  void Refresh();
  void Retire();

  SceneObject* object_ = nullptr;
  unsigned leftPhases_ = 0;
  bool enabled_ = true;
  bool built_ = false;
  bool awake_ = false;
  bool live_ = false;
  bool started_ = false;
  bool listed_ = false;
  bool retired_ = false;
};

}  // namespace kelmo
