#pragma once

#include <array>
#include <optional>

#include "world/jelly/jelly.h"

namespace kelmo {

// The eight cells around one, in the order of Jelly::AllConnections.
using JellyNeighbours = std::array<std::optional<Jelly>, 8>;

struct JellyConnectionResult {
  bool didConnect = false;
  bool didDisconnect = false;
};

// The rule that makes jellies one body: equal kinds join along the axes, and diagonally only inside a full
// square of four. Recomputes the bits of the centre and of its neighbours in place; with `remove`, unjoins them all.
JellyConnectionResult UpdateConnections(std::optional<Jelly>& centre, JellyNeighbours& neighbours, bool remove);

}  // namespace kelmo
