#pragma once

#include <span>

#include "engine/math/math.h"

namespace kelmo {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;  // Pixels from the bottom left.

  bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

enum class Key { Escape, Menu, Left, Right, Up, Down, Space, LeftControl, LeftAlt, Shift, C, H, Q, S, F4, F9, Count };

// The player's input, polled; it holds still for a frame. A press and release within one frame are spread over two,
// and a finger is listed in every frame from its Began to its Ended.
namespace Input {

// A handheld has a touch screen, and its mouse is one more finger. A desktop has mouse buttons and no touches.
bool IsHandheld();

std::span<const Touch> Touches();

bool MouseButton(int button);  // 0 or 1.
Vector2 MousePosition();

// The touches, or on a desktop the primary mouse button as a finger.
std::span<const Touch> Pointers();

bool GetKey(Key key);
bool GetKeyDown(Key key);
bool GetKeyUp(Key key);

// Forgets a key that is held, so that its release is never seen.
void SwallowKey(Key key);

// What stands in front of the game: the device's own screens. The game never sees a press that it takes.
class Cover {
 public:
  virtual bool TakesPress(Vector2 position) const = 0;
  virtual bool TakesKeys() const = 0;

 protected:
  ~Cover() = default;
};

void SetCover(const Cover* cover);
std::span<const Touch> CoverPointers();
bool CoverKeyUp(Key key);
float Wheel();  // Notches turned away from the player in this frame.

}  // namespace Input
}  // namespace kelmo
