#pragma once

#include "engine/graphics/mesh.h"

namespace kelmo {

// The five ways a quarter of a cell can look.
struct JellyCornerMeshSet {
  enum class Piece { Flat, Round, Pinch, Side, Top };

  // Each flag says that the cell is joined to that neighbour of the corner.
  static constexpr Piece GetMeshNum(bool vertical, bool horizontal, bool diagonal) {
    if (vertical && horizontal) return diagonal ? Piece::Flat : Piece::Pinch;
    if (vertical) return Piece::Side;
    return horizontal ? Piece::Top : Piece::Round;
  }
};

// Makes the shape of a cell from its connection mask.
//
// Every shape is the same four flat quarters; all its roundness is in the normals, from which jelly.glsl cuts the
// outline and shades the body. A normal leans further towards each open side the nearer it is to that side, up to
// 45 degrees. A pinched quarter has no open side, and says so with shortened normals.
namespace JellyMeshFactory {

inline constexpr float kPinchedNormalLength = 0.5f;

// A resting cell may be drawn in two parts: its flat quarters, which are joined on all their sides and which the
// outline leaves as they are, and the rest. Only the whole shape can morph into another.
enum class Quarters { All, Outline, Flat };

// The four pieces as octal digits: bottom left, bottom right, top left, top right, lowest first.
int GetJellyMeshId(int connections);

Mesh MakeShape(int connections, Quarters quarters = Quarters::All);

// `size` by `size` fully joined cells. They meet exactly: any overlap would show as a line in see-through jelly.
Mesh MakeQuadMesh(int size);

}  // namespace JellyMeshFactory
}  // namespace kelmo
