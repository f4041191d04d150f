#pragma once

#include <array>
#include <optional>

#include "engine/scene/scene_object.h"
#include "sharing/photo_capture/immediate_state.h"
#include "sharing/photo_capture/photo_composition.h"

namespace kelmo {

class Animator;

// The steps of taking a photo, in the order they happen.
namespace PhotoCapture {

struct StateContext {
  template <class Next>
  void Request() {
    Processor->RequestStateSwitch<Next>(*this);
  }

  Image ScreenShot;  // First the bare view, then the whole photo.
  PhotoLogo Logo;
  SceneObject* Preview = nullptr;
  Animator* PreviewAnimator = nullptr;
  std::array<SceneObject*, 4> ViewFinderCorners{};  // In reading order.
  Rect CaptureArea;                                 // About the camera.
  std::optional<StateMachine::Processor<StateContext>> Processor;
};

class State : public ImmediateState<StateContext> {
 public:
  virtual void _OnPostRender(StateContext& /*context*/) {}
  virtual void _OnCapture(StateContext& /*context*/) {}
  virtual void _OnPhotoDismissed(StateContext& /*context*/) {}
};

class Inactive final : public State {};

// The viewfinder is up, and the camera settles on the grid.
class WaitingForCapture final : public State {
  void _Activate(StateContext& context) override;
  void _Process(StateContext& context) override;
  void _OnCapture(StateContext& context) override;
};

// Waits for the frame to be drawn, and then draws the area once more.
class Capture final : public State {
  void _OnPostRender(StateContext& context) override;
};

// Adds the code and the logo.
class Process final : public State {
  void _Activate(StateContext& context) override;
  void _Process(StateContext& context) override;
};

class Save final : public State {
  void _Activate(StateContext& context) override;
  void _Process(StateContext& context) override;
};

class Flash final : public State {
  void _Activate(StateContext& context) override;
  void _Process(StateContext& context) override;

  float flashTime_ = 0;
};

// The photo flies in.
class Present final : public State {
  void _Activate(StateContext& context) override;
  void _Process(StateContext& context) override;
};

class WaitingForDismiss final : public State {
  void _Activate(StateContext& context) override;
  void _OnPhotoDismissed(StateContext& context) override;
};

// The photo flies into the album button.
class PutAwayPhoto final : public State {
  void _Activate(StateContext& context) override;
  void _Process(StateContext& context) override;
  void _Deactivate(StateContext& context) override;

  float deactivateTimer_ = 0;
};

}  // namespace PhotoCapture
}  // namespace kelmo
