#pragma once

#include <memory>
#include <vector>

#include "interface/touch/touch_gesture.h"

namespace kelmo {

class TouchInputSystem;

// Higher priorities see a touch first.
enum class TouchPriority { ZERO, WORLD, CHARACTERS, INVENTORY, GUI, GUI_OVERLAY, GUI_OVERLAY_FRONT };

// A place in the queue for touches, with the gestures that take them. It leaves the queue when it is destroyed.
class TouchReceiver {
 public:
  TouchReceiver(TouchPriority priority, TouchCondition condition, bool autoStart = true);
  TouchReceiver(const TouchReceiver&) = delete;
  TouchReceiver& operator=(const TouchReceiver&) = delete;
  ~TouchReceiver();

  // Shared, since a drag is handed over to whatever is being dragged.
  template <class Gesture, class... Args>
  std::shared_ptr<Gesture> AddGesture(Args&&... args) {
    auto gesture = std::make_shared<Gesture>(*this, std::forward<Args>(args)...);
    gestures_.push_back(gesture);
    return gesture;
  }
  size_t GestureCount() const { return gestures_.size(); }

  TouchPriority Priority() const { return priority_; }
  void SetPriority(TouchPriority priority);

  bool Active() const { return active_; }
  void Enable();
  void Disable();  // Also releases its touches.

  bool Accepts(const TiTouch& touch) const { return !condition_ || condition_(touch); }

  void Tick();
  void OnInput(TouchList touches);
  void ReleaseAll();

 private:
  friend class TouchInputSystem;

  TouchPriority priority_;
  bool active_ = false;
  TouchCondition condition_;
  std::vector<std::shared_ptr<TouchGesture>> gestures_;
  TouchInputSystem* listedIn_ = nullptr;  // Kept by the system, as either may be destroyed first.
};

}  // namespace kelmo
