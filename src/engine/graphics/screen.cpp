/*
 * Holds one shared set of screen facts, which Set replaces whole, and works out the safe area from
 * it.
 */
#include "engine/graphics/screen.h"

namespace kelmo::Screen {
namespace {

Facts current;

}  // namespace

int Width() { return current.width; }
int Height() { return current.height; }
float Dpi() { return current.dpi; }
Rect SafeArea() { return {current.notch, 0, Size().x - 2 * current.notch, Size().y}; }
void Set(const Facts& facts) { current = facts; }

}  // namespace kelmo::Screen
