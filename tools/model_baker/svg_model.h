#pragma once

#include <string>
#include <vector>

#include "picture.h"

namespace kelmo {

// One named group of a drawing. Lengths are in cells with y up, as drawn.
struct SvgPart {
  struct Card {
    Picture picture;
    Rect quad;        // Where the picture lies, from the pivot.
    Rect bounds;      // The drawing without the picture's clear margin.
    float depth = 0;  // Later cards are nearer.
  };

  std::string name;
  int parent = -1;
  Vector3 position;  // From the parent's pivot.
  Vector3 turn;
  Vector3 flip{1};  // The half turn, as signs, of a face that is seen from behind.
  bool oneSided = false;
  bool hidden = false;
  std::optional<Card> card;
};

// A drawing cut into its parts, or rendered whole if it is a texture.
// docs/content.md has the attributes.
struct SvgModel {
  // Throws a runtime_error that says what is wrong.
  static SvgModel Read(const std::filesystem::path& path);

  std::vector<SvgPart> parts;  // Parents first; the first is the root.
  std::optional<Picture> texture;
  float pixelsPerCell = 0;
  bool facesAway = false;
};

}  // namespace kelmo
