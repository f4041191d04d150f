/*
 * Lets one finger at a time drag a panel or press one of its buttons. A pointer that begins on the
 * frontmost panel starts a press, which remembers the finger, the grip point and the button under
 * it; later updates follow that finger until it is over. The order of the panels under their
 * shared parent decides which is in front.
 */
#include "framework/qa/qa_draggable.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/screen.h"
#include "engine/scene/scene_object.h"
#include "interface/touch/ti_touch.h"
#include "interface/touch/touch_gesture.h"

namespace kelmo {

void QADraggable::OnEnable() {
  // The test converts the touch anew on each call, so the shielded area moves with the panel.
  shield_.emplace(TouchPriority::GUI_OVERLAY_FRONT,
                  [this](const TiTouch& touch) { return area_.Contains(ToLocal(touch.Position)); });
  shield_->AddGesture<ButtonGesture>();
}

void QADraggable::OnDisable() {
  shield_.reset();
  press_.reset();
}

void QADraggable::OnUpdate() {
  for (const Touch& pointer : Input::Pointers()) {
    if (press_ && press_->fingerId == pointer.fingerId)
      Follow(pointer);
    else if (!press_ && pointer.phase == TouchPhase::Began && IsFrontmostAt(pointer.position))
      Begin(pointer);
  }
}

Vector2 QADraggable::ToLocal(Vector2 screenPoint) const {
  return camera_.ScreenToWorld(screenPoint) - Object().Position();
}

// Where panels overlap, the last one visited wins, which matches BringToFront making the touched
// panel the last child.
bool QADraggable::IsFrontmostAt(Vector2 screenPoint) const {
  const QADraggable* frontmost = nullptr;
  Object().Parent()->ForEachInChildren<QADraggable>([&](const QADraggable& panel) {
    if (panel.area_.Contains(panel.ToLocal(screenPoint))) frontmost = &panel;
  });
  return frontmost == this;
}

void QADraggable::Begin(const Touch& pointer) {
  BringToFront();
  const Vector2 offset = ToLocal(pointer.position);
  const auto button = std::ranges::find_if(Buttons, [&](const Button& each) { return each.area.Contains(offset); });
  // The button pointer leads into Buttons, so that list must not change during a press.
  press_ = {pointer.fingerId, offset, button == Buttons.end() ? nullptr : &*button};
}

void QADraggable::Follow(const Touch& pointer) {
  // A copy, because the press is cleared before the button's action runs.
  const Press press = *press_;
  if (pointer.IsOver()) press_.reset();
  if (!press.button) {
    // Clamping keeps the gripped point on the screen, so the panel cannot be dragged out of reach.
    const Vector2 grip = camera_.ScreenToWorld(glm::clamp(pointer.position, Vector2(0), Screen::Size()));
    // A button acts only if the finger ends on it; sliding off or a cancelled touch does nothing.
    Object().SetPosition({grip - press.offset, Object().Position().z});
  } else if (pointer.phase == TouchPhase::Ended && press.button->area.Contains(ToLocal(pointer.position))) {
    press.button->action();
  }
}

void QADraggable::BringToFront() {
  SceneObject& canvas = *Object().Parent();
  Object().MoveToLast();
  for (size_t i = 0; i < canvas.ChildCount(); ++i) {
    SceneObject& sibling = canvas.Child(i);
    // Depth follows child order: three panels get 0, -1 and -2, the last being in front.
    sibling.SetLocalPosition({Vector2(sibling.LocalPosition()), -static_cast<float>(i)});
  }
}

}  // namespace kelmo
