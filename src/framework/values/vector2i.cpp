/*
 * Formats a vector without spaces, so X 3 and Y -1 give "(3,-1)".
 */
#include "framework/values/vector2i.h"

namespace kelmo {

std::string Vector2i::ToString() const { return "(" + std::to_string(X) + "," + std::to_string(Y) + ")"; }

}  // namespace kelmo
