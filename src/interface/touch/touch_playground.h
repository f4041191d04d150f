#pragma once

#include <optional>

#include "framework/lifecycle/root.h"
#include "interface/touch/pan_gesture.h"
#include "interface/touch/touch_input_system.h"

// A scene for trying the touch pipeline by hand. The game never enters it.
namespace kelmo {

class TestRoot final : public RootBehaviour<TestRoot> {
  void Init() override { AddSubComponent(touchInputSystem_); }

  TouchInputSystem touchInputSystem_;
};

// Takes the touches on its object's hit shape.
class TestTarget : public MasterBehaviour {
 protected:
  TouchReceiver& StartReceiving();

 private:
  std::optional<TouchReceiver> touchReceiver_;
};

// Grows while it is pressed.
class TestButton final : public TestTarget {
  void Setup() override;
  void Tick() override;

  std::shared_ptr<ButtonGesture> button_;
};

// Blinks blue at a tap, and can be dragged.
class TestObject final : public TestTarget {
  void Setup() override;
  void Tick() override;

  std::shared_ptr<TapGesture> tap_;
  std::shared_ptr<PanGesture> pan_;
};

// Takes its size and its turn from two fingers.
class TestPinch final : public TestTarget {
  void Setup() override;
  void Tick() override;

  std::shared_ptr<PinchGesture> pinch_;
};

}  // namespace kelmo
