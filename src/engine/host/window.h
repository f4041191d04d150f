#pragma once

#include <memory>

#include "engine/pictures/image.h"

struct SDL_Window;

namespace kelmo {

// The window and its GL context. Throws one plain sentence when either cannot be had.
class Window {
 public:
  enum class Kind { Windowed, Fullscreen, Offscreen };

  Window(glm::ivec2 size, Kind kind);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  // The largest part of the window that has the screen's shape: x, y, width and height in real pixels.
  glm::ivec4 Viewport() const;

  // From a share of the window's size, measured from its top left, to the game's screen.
  Vector2 ToScreen(Vector2 share) const;
  Vector2 Size() const;      // In the units of mouse events.
  float DisplayDpi() const;  // Of the display it is on; 0 when the display cannot tell.

  void SetIcon(Image icon);
  void ToggleFullscreen();
  void Present();

  // Waits until everything has been drawn.
  static void Finish();

 private:
  struct Library {
    explicit Library(Kind kind);
    ~Library();
  };

  glm::ivec2 DrawableSize() const;

  Library library_;
  std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_;
  std::unique_ptr<void, void (*)(void*)> context_;
};

}  // namespace kelmo
