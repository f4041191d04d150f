#pragma once

#include <vector>

#include "engine/math/math.h"
#include "framework/values/vector2i.h"

namespace kelmo {

class Realm;

// Crumbling jellies give way after a second under a character, and come back a little later.
class CrumbleManager {
 public:
  explicit CrumbleManager(Realm& realm) : realm_(realm) {}

  // A character touches the cell; to be told again every frame for as long as it does.
  void CrumbleAt(Vector2 at);
  void Update();

 private:
  struct CrumbleCase {
    Vector2i cell;
    float crumbleTimer = 0;
    float lastCrumble = 0;
    bool finished = false;
  };

  void Tick(CrumbleCase& crumble);
  void Dissolve(Vector2 position);

  Realm& realm_;
  std::vector<CrumbleCase> activeCrumble_;
};

}  // namespace kelmo
