#pragma once

#include "engine/math/curve.h"
#include "framework/lifecycle/master_behaviour.h"

namespace kelmo {

class JellyMeshLibrary;

// The game scene's jelly shapes, and the curves that they move by. Each curve goes from 0 at 0 to 1 at 1.
class MeshHub final : public SubComponent {
 public:
  MeshHub();

  JellyMeshLibrary& JellyMeshLib;
  Curve JellyMergeCurve;    // A change of shape, and top growth coming and going.
  Curve JellySnapCurve;     // Something that was carried, settling into its cell.
  Curve JellyPrepareCurve;  // The shrink before a removal.
};

}  // namespace kelmo
