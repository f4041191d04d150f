#pragma once

#include "engine/math/rect.h"

// The game's screen, in pixels from the bottom left. Its size is fixed at start, whatever happens to the window.
namespace kelmo::Screen {

int Width();
int Height();
inline Vector2 Size() { return {Width(), Height()}; }
inline float Aspect() { return Size().x / Size().y; }

float Dpi();  // 0 when unknown.
Rect SafeArea();

struct Facts {
  int width = 1280;
  int height = 720;
  float dpi = 96;
  float notch = 0;  // Pixels lost at the left and at the right edge.
};

void Set(const Facts& facts);

}  // namespace kelmo::Screen
