#include "engine/scene/stage.h"

#include <GLES3/gl3.h>
#include <malloc.h>

#include <cassert>

#include "engine/graphics/graphics.h"
#include "engine/scene/guard.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"

// Callbacks may add to any list here while it is being walked, so the walks go by index.
namespace kelmo {
namespace {

Stage* currentStage = nullptr;

}  // namespace

Stage::Stage() {
  assert(!currentStage);
  currentStage = this;
}

Stage::~Stage() {
  quitting = true;
  Log::Guarded([this] { Unload(true); });
  currentStage = nullptr;
}

Stage& Stage::Current() {
  assert(currentStage && "scene objects need a running engine");
  return *currentStage;
}

bool Stage::Exists() { return currentStage != nullptr; }

void Stage::Post(Message message) {
  const std::scoped_lock lock(messagesMutex_);
  messages_.push_back(std::move(message));
}

void Stage::DeliverMessages() {
  std::vector<Message> arrived;
  {
    const std::scoped_lock lock(messagesMutex_);
    arrived.swap(messages_);
  }
  for (const auto& [name, method, text] : arrived) {
    SceneObject* object = Scenes::Find(name);
    if (!object || !object->SendMessage(method, text)) Log::Warning("Nobody took the message {}.{}", name, method);
  }
}

void Stage::EndBuilding(bool succeeded) {
  if (--buildDepth_ > 0) return;
  const std::vector<Handle<Component>> built = std::exchange(unwoken_, {});
  if (!succeeded) return;
  for (Component* component : built) {
    if (component) OnAttached(*component);
  }
}

void Stage::OnAttached(Component& component) {
  if (buildDepth_ > 0) {
    unwoken_.emplace_back(&component);
    return;
  }
  component.built_ = true;
  component.Refresh();
}

void Stage::OnEnabled(Component& component) {
  if (!component.started_) unstarted_.emplace_back(&component);
  if (std::exchange(component.listed_, true)) return;
  for (auto& phase : phases_) phase.emplace_back(&component);
}

void Stage::StartNewComponents() {
  for (size_t i = 0; i < unstarted_.size(); ++i) {
    if (Component* component = unstarted_[i]; component && component->live_) component->EnsureStarted();
  }
  unstarted_.clear();
}

void Stage::Run(Phase phase) {
  static constexpr std::array kCallbacks{&Component::OnFixedStep,  &Component::OnUpdate, &Component::OnAnimate,
                                         &Component::OnLateUpdate, &Component::OnSubmit, &Component::OnOverlay};
  const auto callback = kCallbacks[static_cast<size_t>(phase)];
  // What is made in the middle of a frame is posed and drawn in it, but thinks only once it has started.
  const bool needsStart = phase != Phase::Animate && phase != Phase::Submit;

  auto& components = phases_[static_cast<size_t>(phase)];
  bool someLeft = false;
  for (size_t i = 0; i < components.size(); ++i) {
    Component* component = components[i];
    if (!component || component->HasLeft(phase)) {
      someLeft = true;
    } else if (component->live_ && (component->started_ || !needsStart)) {
      RunCallback([&] { (component->*callback)(); });
    }
  }
  if (someLeft) std::erase_if(components, [phase](Component* each) { return !each || each->HasLeft(phase); });
}

void Stage::Retire(SceneObject& object) {
  if (std::exchange(object.retired_, true)) return;
  for (size_t i = object.children_.size(); i-- > 0;) {
    if (i < object.children_.size()) Retire(*object.children_[i]);
  }
  for (size_t i = object.components_.size(); i-- > 0;) object.components_[i]->Retire();
}

void Stage::Expire(SceneObject& object) {
  object.Walk([](SceneObject& each) {
    // One that was added by another's last callback has not been retired yet.
    for (size_t i = 0; i < each.components_.size(); ++i) each.components_[i]->Retire();
    for (const auto& component : each.components_) component->Expire();
    each.Expire();
  });
}

void Stage::Bury(SceneObject& object) {
  if (object.retired_) return;
  Retire(object);
  Expire(object);
  buried_.push_back(object.Detach());
}

void Stage::RemoveComponent(Component& component) {
  component.Retire();
  auto& siblings = component.Object().components_;
  const auto place = std::ranges::find(siblings, &component, &std::unique_ptr<Component>::get);
  const std::unique_ptr<Component> removed = std::move(*place);
  siblings.erase(place);
}

void Stage::DestroyDoomed() {
  while (!doomedObjects_.empty() || !doomedComponents_.empty() || !buried_.empty()) {
    // All the callbacks come first, so that things destroyed together can still read each other.
    for (size_t i = 0; i < doomedObjects_.size(); ++i) {
      if (SceneObject* object = doomedObjects_[i]) Retire(*object);
    }
    for (size_t i = 0; i < doomedObjects_.size(); ++i) {
      if (SceneObject* object = doomedObjects_[i]) {
        Retire(*object);
        Expire(*object);
        object->Detach();
      }
    }
    doomedObjects_.clear();

    for (size_t i = 0; i < doomedComponents_.size(); ++i) {
      if (Component* component = doomedComponents_[i]) RemoveComponent(*component);
    }
    doomedComponents_.clear();
    std::exchange(buried_, {});
  }
}

void Stage::Unload(bool evenKept) {
  // Again and again, in case the last callbacks leave something new behind.
  for (bool found = true; found;) {
    found = false;
    DestroyDoomed();
    for (const auto& object : trunk_.children_ | std::views::reverse) {
      if (object->kept_ && !evenKept) continue;
      Doom(*object);
      found = true;
    }
  }
}

void Stage::AdvanceHeldLoad() {
  if (!heldLoad) return;
  if (!heldLoad->prepared) {
    const auto& prepare = scenes.at(heldLoad->name).prepare;
    heldLoad->prepared = !prepare || prepare();
  } else if (heldLoad->allowed) {
    requestedScene = heldLoad->name;
  }
}

void Stage::LoadRequestedScene() {
  AdvanceHeldLoad();
  if (!requestedScene || loadsSuspended) return;
  std::string name = *std::exchange(requestedScene, std::nullopt);
  heldLoad.reset();
  Unload(false);
  Graphics::BeginScene(name);
  // The graphics give back the pictures and the programs of the scene that went only once the drawing that used them
  // is done: wait for it here, so that they are not still held while the next scene's come in.
  glFinish();
  malloc_trim(0);
  activeScene = std::move(name);
  const Building building;
  scenes.at(activeScene).build();
}

void Stage::NotifyAll(const std::function<void(Component&)>& notify) {
  std::vector<Handle<Component>> listeners;
  trunk_.ForEachInChildren<Component>([&](Component& component) { listeners.emplace_back(&component); });
  for (Component* component : listeners) {
    if (component && component->live_) RunCallback([&] { notify(*component); });
  }
}

void Stage::NotifyPause(bool paused) {
  NotifyAll([paused](Component& component) { component.OnApplicationPause(paused); });
}

void Stage::NotifyQuit() {
  quitting = true;
  NotifyAll([](Component& component) { component.OnApplicationQuit(); });
}

}  // namespace kelmo
