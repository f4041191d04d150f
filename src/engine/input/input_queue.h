#pragma once

#include <array>
#include <bitset>
#include <vector>

#include "engine/input/input.h"

namespace kelmo {

// Turns the host's events into the polled state that Input shows. Each finger, button and key changes at most once
// a frame; what would be a second change waits for the next.
class InputQueue {
 public:
  InputQueue();
  InputQueue(const InputQueue&) = delete;
  InputQueue& operator=(const InputQueue&) = delete;
  ~InputQueue();

  void PushFinger(int fingerId, TouchPhase phase, Vector2 position);
  void PushMouseButton(int button, bool down, Vector2 position);
  void PushMouseMove(Vector2 position);
  void PushKey(Key key, bool down);
  void PushWheel(float notches) { pendingWheel_ += notches; }

  // Ends whatever is held, for when the device stops reporting.
  void CancelAll();

  void BeginFrame();

  // This frame's input, for the game or for what covers it.
  struct Side {
    std::vector<Touch> touches;
    std::vector<Touch> pointers;
    std::bitset<static_cast<size_t>(Key::Count)> held, down, up;
  };

  bool handheld = true;
  const Input::Cover* cover = nullptr;
  Side game;
  Side covered;
  std::array<bool, 2> mouseButtons{};
  Vector2 mousePosition;
  float wheel = 0;

  static InputQueue& Current();

 private:
  struct Contact {
    Touch touch;
    bool covered = false;
  };

  struct KeyChange {
    Key key;
    bool down;
  };

  // Each answers false when its event has to wait.
  bool Apply(const Touch& event);
  bool Apply(const KeyChange& change);

  void Publish(const Contact& contact);

  std::vector<Touch> pendingTouches_;
  std::vector<KeyChange> pendingKeys_;
  std::vector<Contact> contacts_;
  float pendingWheel_ = 0;
};

}  // namespace kelmo
