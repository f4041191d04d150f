/*
 * Recomputes the links between a centre cell and its eight neighbours, plus the diagonals that
 * join one axis neighbour to the next. UpdateConnections makes a short-lived Connector that edits
 * the caller's cells by reference. The axis links of a corner are settled first, and the corner
 * then reads them to decide its two diagonals. Links are written at both ends, so the two masks
 * agree.
 */
#include "world/jelly/jelly_connector.h"

#include <algorithm>

namespace kelmo {
namespace {

using JellyConnectionExtensions::HasConnections;
using JellyConnectionExtensions::OppositeConnection;
using Cell = std::optional<Jelly>;

// A square of four with the centre in one corner, going clockwise from `previous` through `diagonal` to `axis`.
struct Corner {
  int previous;
  int diagonal;
  int axis;
  // For kUpLeft this runs from the Up cell to the Left cell, one left and one down, hence
  // DownLeft.
  int across;  // from the axis neighbour to the previous one
};

constexpr Corner kUpLeft{JellyConnection::Left, JellyConnection::UpLeft, JellyConnection::Up,
                         JellyConnection::DownLeft};
constexpr Corner kUpRight{JellyConnection::Up, JellyConnection::UpRight, JellyConnection::Right,
                          JellyConnection::UpLeft};
constexpr Corner kDownRight{JellyConnection::Right, JellyConnection::DownRight, JellyConnection::Down,
                            JellyConnection::UpRight};
constexpr Corner kDownLeft{JellyConnection::Down, JellyConnection::DownLeft, JellyConnection::Left,
                           JellyConnection::DownRight};

class Connector {
 public:
  Connector(Cell& centre, JellyNeighbours& neighbours, bool remove)
      : centre_(centre), neighbours_(neighbours), remove_(remove) {}

  JellyConnectionResult Run() {
    // Left comes first because the up-left corner needs both its sides settled; the down-left
    // corner waits until the end, when Down is settled too.
    JoinAxis(JellyConnection::Left);
    for (const Corner& corner : {kUpLeft, kUpRight, kDownRight}) {
      JoinAxis(corner.axis);
      if (Neighbour(corner.axis)) JoinCorner(corner);
    }
    JoinCorner(kDownLeft);
    return result_;
  }

 private:
  // `direction` must be one of the eight single bits; its place in the clockwise list is the
  // index, so Up gives 2.
  Cell& Neighbour(int direction) {
    return neighbours_[static_cast<std::size_t>(std::ranges::find(Jelly::AllConnections, direction) -
                                                Jelly::AllConnections.begin())];
  }

  void JoinAxis(int axis) {
    Cell& neighbour = Neighbour(axis);
    SetJoined(centre_, neighbour, axis, !remove_ && centre_ && centre_->SameAsJelly(neighbour));
  }

  void JoinCorner(const Corner& corner) {
    Cell& previous = Neighbour(corner.previous);
    Cell& diagonal = Neighbour(corner.diagonal);
    Cell& side = Neighbour(corner.axis);
    // Three links suffice, centre to both sides and side to diagonal, because equal kinds then run
    // through all four cells. The side's link lies between two neighbours and is not recomputed
    // here, so it must already be right.
    const bool fullSquare = !remove_ && centre_ && previous && diagonal && side &&
                            HasConnections(centre_->Connections, corner.previous | corner.axis) &&
                            HasConnections(side->Connections, corner.previous);
    SetJoined(centre_, diagonal, corner.diagonal, fullSquare);
    if (diagonal) SetJoined(side, previous, corner.across, fullSquare);
  }

  void SetJoined(Cell& from, Cell& to, int direction, bool joined) {
    SetBit(from, direction, joined);
    SetBit(to, OppositeConnection(direction), joined);
    (joined ? result_.didConnect : result_.didDisconnect) = true;
  }

  static void SetBit(Cell& cell, int bit, bool set) {
    // An empty cell has no mask to edit, so just the other end of the link is written.
    if (cell) cell->Connections = set ? cell->Connections | bit : cell->Connections & ~bit;
  }

  Cell& centre_;
  JellyNeighbours& neighbours_;
  bool remove_;
  JellyConnectionResult result_;
};

}  // namespace

JellyConnectionResult UpdateConnections(std::optional<Jelly>& centre, JellyNeighbours& neighbours, bool remove) {
  return Connector(centre, neighbours, remove).Run();
}

}  // namespace kelmo
