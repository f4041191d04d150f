#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace kelmo {

// Fills or clears what the camera sees, through the operations of ordinary play: it merges, unlocks and is saved.
class QAFillTools final : public Component {
 public:
  static constexpr int MAX_PLACEMENTS_PER_UPDATE = 10;

  void OnFillAreaRandom();
  void OnFillAreaWithSelected();
  static void OnClearArea();

 private:
  // Row by row from the lower left, in bursts. `pitch` is the room that each placement takes, in cells.
  static Routine FillView(Vector2 pitch, std::function<void(Vector2 cell)> place);
};

}  // namespace kelmo
