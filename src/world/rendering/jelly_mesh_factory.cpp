/*
 * Turns a connection mask into four quarter pieces, from which it makes both the shape's mesh and
 * an id that masks of the same look share.
 */
#include "world/rendering/jelly_mesh_factory.h"

#include "world/jelly/jelly_connection.h"

namespace kelmo {
namespace {

using Piece = JellyCornerMeshSet::Piece;
using enum JellyConnection::Bits;

struct Corner {
  Piece PieceFor(int mask) const {
    // A diagonal neighbour counts only when both sides next to it are joined, so many masks give
    // the same pieces.
    return JellyCornerMeshSet::GetMeshNum(mask & vertical, mask & horizontal, mask & diagonal);
  }

  Vector2 origin;
  int vertical;
  int horizontal;
  int diagonal;
};

constexpr Corner kCorners[] = {{{0, 0}, Down, Left, DownLeft},
                               {{0.5f, 0}, Down, Right, DownRight},
                               {{0, 0.5f}, Up, Left, UpLeft},
                               {{0.5f, 0.5f}, Up, Right, UpRight}};

}  // namespace

int JellyMeshFactory::GetJellyMeshId(int connections) {
  int id = 0;
  // Each piece takes three bits: a cell joined only below has the pieces 3, 3, 1, 1, which make
  // octal 1133.
  for (int i = 0; i < 4; ++i) id |= static_cast<int>(kCorners[i].PieceFor(connections)) << (3 * i);
  return id;
}

Mesh JellyMeshFactory::MakeShape(int connections, Quarters quarters) {
  Mesh shape;
  for (const Corner& corner : kCorners) {
    const Piece piece = corner.PieceFor(connections);
    if (quarters != Quarters::All && (piece == Piece::Flat) != (quarters == Quarters::Flat)) continue;
    const Vector2 open(piece == Piece::Round || piece == Piece::Side, piece == Piece::Round || piece == Piece::Top);
    const Rect quarter = Rect::At(corner.origin, Vector2(0.5f));
    for (Vertex& vertex : shape.AddQuad(quarter, quarter)) {
      // In a left quarter with an open side, uv x 0 gives a lean of -1 and 0.5 gives 0.
      const Vector2 lean = (vertex.uv * 2.f - 1.f) * open;
      vertex.normal = glm::normalize(Vector3(lean, -1)) * (piece == Piece::Pinch ? kPinchedNormalLength : 1);
    }
  }
  return shape;
}

Mesh JellyMeshFactory::MakeQuadMesh(int size) {
  Mesh quads;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) quads.AddQuad(Rect::At({x, y}, Vector2(1)));
  }
  return quads;
}

}  // namespace kelmo
