/*
 * Passes the game's requests to the current Stage and reads its state back. Loading and quitting
 * are only noted here; the Stage loads in its own step of the frame, so the calling scene's
 * objects outlive the call. Searches walk the tree below the trunk.
 */
#include "engine/scene/scenes.h"

#include "engine/io/log.h"
#include "engine/scene/stage.h"

namespace kelmo::Scenes {
namespace {

bool CanLoad(std::string_view name) {
  if (!Exists(name)) Log::Error("There is no scene named {}", name);
  return Exists(name);
}

// Goes depth first, a child before its own children and those before its next sibling. An inactive
// child hides everything below it.
SceneObject* FindBelow(const SceneObject& parent, std::string_view name) {
  for (size_t i = 0; i < parent.ChildCount(); ++i) {
    SceneObject& child = parent.Child(i);
    if (!child.IsActive()) continue;
    if (SceneObject* found = child.Name() == name ? &child : FindBelow(child, name)) return found;
  }
  return nullptr;
}

}  // namespace

void Add(std::string name, std::function<void()> build, std::function<bool()> prepare) {
  Stage::Current().scenes.insert_or_assign(std::move(name), Stage::Scene{std::move(build), std::move(prepare)});
}

bool Exists(std::string_view name) { return Stage::Current().scenes.contains(name); }

void Load(std::string_view name) {
  // An unknown name is logged and leaves an earlier request standing. The check matters because
  // the Stage later looks the name up with at(), which throws.
  if (CanLoad(name)) Stage::Current().requestedScene = name;
}

void LoadHeld(std::string_view name) {
  // Replaces an earlier held load with both flags false, so preparation and permission start over.
  if (CanLoad(name)) Stage::Current().heldLoad = Stage::HeldLoad{std::string(name)};
}

float HeldProgress() {
  const auto& load = Stage::Current().heldLoad;
  return load && load->prepared ? kHeldProgress : 0;
}

void AllowActivation() {
  // May come before the preparation is done; the permission is kept until then.
  if (auto& load = Stage::Current().heldLoad) load->allowed = true;
}

const std::string& ActiveName() { return Stage::Current().activeScene; }

const SceneObject& All() { return Stage::Current().Trunk(); }

SceneObject* Find(std::string_view name) { return FindBelow(All(), name); }

void PostMessage(std::string object, std::string method, std::string text) {
  Stage::Current().Post({std::move(object), std::move(method), std::move(text)});
}

void SuspendLoads(bool suspended) { Stage::Current().loadsSuspended = suspended; }

bool IsQuitting() { return !Stage::Exists() || Stage::Current().quitting; }

void NotifyPause(bool paused) { Stage::Current().NotifyPause(paused); }

void Quit() { Stage::Current().quitRequested = true; }

}  // namespace kelmo::Scenes
