#pragma once

#include "engine/input/input.h"
#include "engine/math/rect.h"
#include "engine/scene/component.h"
#include "interface/touch/touch_receiver.h"

namespace kelmo {

class Camera;

// A testers' panel, dragged by any part that is not a button. It reads the device's pointers itself, so it still
// answers while the touch system is stopped or is playing scripted touches.
class QADraggable final : public Component {
 public:
  // Areas are in the panel's own space.
  struct Button {
    Rect area;
    std::function<void()> action;
  };

  QADraggable(const Camera& camera, const Rect& area) : camera_(camera), area_(area) {}

  std::vector<Button> Buttons;

 private:
  struct Press {
    int fingerId;
    Vector2 offset;
    const Button* button;
  };

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

  Vector2 ToLocal(Vector2 screenPoint) const;
  bool IsFrontmostAt(Vector2 screenPoint) const;
  void Begin(const Touch& pointer);
  void Follow(const Touch& pointer);
  void BringToFront();

  const Camera& camera_;
  Rect area_;
  std::optional<Press> press_;
  std::optional<TouchReceiver> shield_;  // Keeps a finger on the panel from building behind it.
};

}  // namespace kelmo
