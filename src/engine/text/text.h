#pragma once

#include <string>

#include "engine/pictures/image.h"

namespace kelmo {

struct TextStyle {
  enum class Align { Left, Center, Right };

  int size = 20;  // Pixels.
  Color color = kBlack;
  bool bold = true;
  Align align = Align::Left;
  int wrapWidth = 0;  // 0 breaks lines only at '\n'.

  // Lets "<color=#RRGGBBAA>" and "</color>" colour a stretch of the text.
  bool colorMarks = false;

  bool operator==(const TextStyle&) const = default;
};

// UTF-8 text in the game's typeface, and in others for the letters that it lacks.
namespace Text {

// Just large enough, and at least one pixel. Letters are drawn from left to right in the order given.
Image Render(std::string_view text, const TextStyle& style);
glm::ivec2 Measure(std::string_view text, const TextStyle& style);

// Whether some font has each of its letters.
bool CanDraw(std::string_view text);

// Puts each line of right-to-left text into the order in which it is seen, with Arabic letters joined.
std::string VisualOrder(std::string_view text);

}  // namespace Text
}  // namespace kelmo
