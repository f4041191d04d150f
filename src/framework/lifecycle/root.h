#pragma once

#include "engine/scene/template.h"
#include "framework/lifecycle/master_behaviour.h"

namespace kelmo {

// What every scene's root does: it turns the engine's callbacks into the game's ordered passes.
class SceneRoot : public MasterBehaviour {
 public:
  // True from the end of the scene's first frame, when the set-up passes have run.
  bool IsGameSetup() const { return isGameSetup_; }

  void _Init() final;

 protected:
  void OnWake() override;

 private:
  void OnStart() final;
  void OnUpdate() final;
  void OnLateUpdate() final;

  Routine SetUpAfterFirstFrame();
  void RunPass(void (MasterBehaviour::*driver)());

  bool isGameSetup_ = false;
};

// The current scene's root, and its components in the order of every pass.
class Root {
 public:
  static SceneRoot* Current() { return root; }

  // Makes a component whose Init, Setup and LateSetup have already run. It joins the next pass.
  template <std::derived_from<MasterBehaviour> T>
  static T& Instantiate(const Template<T>& from, const Vector3& position = {}, const Quaternion& rotation = {}) {
    T& made = from.Instantiate(position, rotation);
    SetUpNow(made);
    return made;
  }

  // The same for a component that was made some other way.
  static void SetUpNow(MasterBehaviour& behaviour);

 private:
  friend class MasterBehaviour;
  friend class SceneRoot;

  static void SetRoot(SceneRoot& newRoot);
  static void AddMaster(MasterBehaviour& behaviour);
  static void AddNewMasters();
  static void RemoveMaster(MasterBehaviour& behaviour);

  static inline Handle<SceneRoot> root;
  static inline std::vector<MasterBehaviour*> masterBehaviours;  // Null where one has left since the last pass.
  static inline std::vector<MasterBehaviour*> newMasterBehaviours;
  static inline bool hasGaps = false;
};

// The one root component of a scene. Its Init runs when it wakes, before any other component's.
template <class T>
class RootBehaviour : public SceneRoot {
 public:
  // Null while another scene's root is current.
  static T* Instance() { return instance && instance.Get() == Root::Current() ? instance.Get() : nullptr; }

 private:
  void OnWake() final {
    instance = static_cast<T*>(this);
    SceneRoot::OnWake();
  }

  static inline Handle<T> instance;
};

}  // namespace kelmo
