#pragma once

namespace kelmo {

// Describes a kind of thing rather than one placed thing. Designers edit blueprints; the game
// only reads them.
struct Blueprint {
  virtual ~Blueprint() = default;
};

}  // namespace kelmo
