/*
 * Holds the object tree, the routines and the lists that carry a component through its life. A new
 * component wakes at once or after the outermost build, is listed for starting and for the phases
 * when enabled, and leaves when its object is destroyed or it is doomed itself. The lists hold
 * handles, which are checked for null because callbacks may destroy what is listed.
 */
#pragma once

#include <any>
#include <array>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

#include "engine/scene/scene_object.h"
#include "engine/scene/scheduler.h"

namespace kelmo {

// The machinery behind scenes, objects and components. The game uses those; only the engine sees this.
class Stage {
 public:
  using Phase = Component::Phase;

  // An empty `prepare` counts as done at the first asking.
  struct Scene {
    std::function<void()> build;
    std::function<bool()> prepare;
  };

  // Preparing and activating take separate calls of LoadRequestedScene, so even an allowed load
  // with nothing to prepare is requested on the second.
  struct HeldLoad {
    std::string name;
    bool prepared = false;
    bool allowed = false;
  };

  struct Message {
    std::string object;
    std::string method;
    std::string text;
  };

  Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;
  ~Stage();

  static Stage& Current();
  static bool Exists();

  // The steps of a frame.
  void DeliverMessages();
  void StartNewComponents();
  void Run(Phase phase);
  // Repeats until the last callbacks have doomed nothing more.
  void DestroyDoomed();
  void LoadRequestedScene();

  void NotifyPause(bool paused);
  void NotifyQuit();

  SceneObject& Trunk() { return trunk_; }
  Scheduler& Routines() { return scheduler_; }

  void BeginBuilding() { ++buildDepth_; }
  // Only the outermost build wakes its components: at a depth of 2 the first call just counts
  // down. After a failure they are dropped from the list without waking.
  void EndBuilding(bool succeeded);
  void OnAttached(Component& component);
  void OnEnabled(Component& component);

  void Doom(SceneObject& object) { doomedObjects_.emplace_back(&object); }
  void Doom(Component& component) { doomedComponents_.emplace_back(&component); }
  // Runs the last callbacks and detaches the object at once, but keeps its memory until
  // DestroyDoomed.
  void Bury(SceneObject& object);

  void Post(Message message);

  std::map<std::string, Scene, std::less<>> scenes;
  std::map<std::string, std::any, std::less<>> resources;
  std::string activeScene;
  std::optional<std::string> requestedScene;
  std::optional<HeldLoad> heldLoad;
  bool loadsSuspended = false;
  bool quitRequested = false;
  bool quitting = false;

 private:
  static void Retire(SceneObject& object);
  static void Expire(SceneObject& object);

  void RemoveComponent(Component& component);
  void AdvanceHeldLoad();
  void Unload(bool evenKept);
  void NotifyAll(const std::function<void(Component&)>& notify);

  SceneObject trunk_{""};
  Scheduler scheduler_;
  std::array<std::vector<Handle<Component>>, static_cast<size_t>(Phase::Count)> phases_;
  std::vector<Handle<Component>> unwoken_;
  std::vector<Handle<Component>> unstarted_;
  std::vector<Handle<Component>> doomedComponents_;
  std::vector<Handle<SceneObject>> doomedObjects_;
  std::vector<std::unique_ptr<SceneObject>> buried_;
  int buildDepth_ = 0;

  std::mutex messagesMutex_;
  std::vector<Message> messages_;
};

}  // namespace kelmo
