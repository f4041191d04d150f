#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/handle.h"
#include "framework/state_machine/processor.h"

namespace kelmo {

class GUIManager;
class JCharacterController;
class Texture;

namespace JellyGUI {

// What is handed to a mode as it starts.
struct Context {
  Handle<JCharacterController> LastSelectedCharacter;
  std::shared_ptr<Texture> PhotoToPlace;
};

// What the interface reports to its current mode.
class IEventHandler {
 public:
  virtual ~IEventHandler() = default;

  virtual void OnCameraPanStopped() {}
  virtual void OnCharacterSelected(JCharacterController* /*character*/) {}
  virtual void OnRealmChanged(int /*newRealmId*/) {}
  virtual void OnCloseButton() {}
  virtual void OnOpenAlbumButton() {}
  virtual void OnPostRender() {}
};

// One way of using the game screen. Unless it transitions immediately, a mode is in transition from being entered,
// or left, until the GUI manager's next tick; meanwhile it hears no events and cannot be switched.
class ModeController : public StateMachine::IState<Context>, public IEventHandler {
 public:
  virtual std::string_view Name() const = 0;

  bool ShouldTransitionImmediately() const override { return false; }
  bool IsTransitioning() const final { return transitioning_; }
  void ProcessTransition() final { transitioning_ = false; }

  // The flag goes up first: entering a mode deselects the tools, whose request for the normal mode must be refused.
  void Activate(Context& context) final {
    transitioning_ = !ShouldTransitionImmediately();
    OnActivate(context);
  }
  void Deactivate(Context& /*context*/) final {
    transitioning_ = !ShouldTransitionImmediately();
    OnDeactivate();
  }

 private:
  virtual void OnActivate(Context& context) = 0;
  virtual void OnDeactivate() = 0;

  bool transitioning_ = false;
};

}  // namespace JellyGUI
}  // namespace kelmo
