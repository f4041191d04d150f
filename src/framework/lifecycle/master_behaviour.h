#pragma once

#include <vector>

#include "engine/scene/scene_object.h"

namespace kelmo {

class MasterBehaviour;

// A part of a MasterBehaviour that goes through the same phases, each just after its owner.
class SubComponent : public Tracked {
 public:
  virtual ~SubComponent() = default;

  virtual void Init() {}
  virtual void Setup() {}
  virtual void LateSetup() {}
  virtual void Tick() {}
  virtual void LateTick() {}
  virtual void Destroy() {}

  // Both are there from Init on.
  MasterBehaviour& Master() const { return *master_; }
  SceneObject& Object() const;

 private:
  friend class MasterBehaviour;

  MasterBehaviour* master_ = nullptr;
};

// The base of the game's components. The scene's root drives its phases, whether its object is active or not.
// Override the hooks; the drivers, which begin with an underscore, belong to the framework.
class MasterBehaviour : public Component {
 public:
  virtual void _Init();
  void _Setup();
  void _LateSetup();
  void _Tick();
  void _LateTick();

  // Runs its Init and adds it to the phases. It is borrowed: keep it as a member.
  template <std::derived_from<SubComponent> T>
  T& AddSubComponent(T& sub) {
    Adopt(sub);
    return sub;
  }

  // Fills the slot unless a builder has, and adds what is in it.
  template <std::derived_from<SubComponent> T>
  T& InitSubComponent(std::unique_ptr<T>& slot) {
    if (!slot) slot = std::make_unique<T>();
    return AddSubComponent(*slot);
  }

  // Finds the component on this object, or adds it.
  template <class T>
  T& InitComponent(T*& slot) {
    slot = &Object().GetOrAdd<T>();
    return *slot;
  }

  template <class T>
  T* GetSubComponent() const {
    for (SubComponent* sub : components_) {
      if (auto* match = dynamic_cast<T*>(sub)) return match;
    }
    return nullptr;
  }

 protected:
  virtual void Init() {}
  virtual void Setup() {}
  virtual void PostSetup() {}
  virtual void LateSetup() {}  // Runs twice on what is instantiated during the set-up pass.
  virtual void Tick() {}
  virtual void LateTick() {}
  virtual void Destroy() {}  // A hook. To get rid of something, call Object().Destroy().

  // Answers false if it has been initialised before.
  bool BeginInit() { return !std::exchange(initGuard_, true); }
  bool IsInitialised() const { return initGuard_; }

  void OnStart() override { _Init(); }
  void OnDestroy() final;

 private:
  void Adopt(SubComponent& sub);
  void RunSubComponents(void (SubComponent::*phase)());

  std::vector<SubComponent*> components_;
  bool initGuard_ = false;
};

// A component that a scene has one of.
template <class T>
class SingleMasterBehaviour : public MasterBehaviour {
 public:
  // The one that initialised last; null once it is destroyed.
  static T* Instance() { return instance; }

  void _Init() final {
    if (!IsInitialised()) instance = static_cast<T*>(this);
    MasterBehaviour::_Init();
  }

 private:
  static inline Handle<T> instance;
};

}  // namespace kelmo
