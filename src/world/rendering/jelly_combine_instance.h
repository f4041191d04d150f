#pragma once

#include "engine/graphics/mesh.h"
#include "framework/pools/lent.h"
#include "framework/values/compound_type.h"

namespace kelmo {

// One piece of a combined mesh. Pieces come from one of the game scene's pools, one for the painted shapes of jellies
// and one for the meshes of top growths, and go back once they are combined.
struct JellyCombineInstance {
  void PrepareForReuse() {}

  const kelmo::Mesh* Mesh = nullptr;
  Vector2 pos;
  CompoundType paint;  // None for a mesh that keeps its own colours.
};

// The pieces that a node collects as it walks its cells.
class JellyCombineInstanceList {
 public:
  void Add(ReusePool<JellyCombineInstance>& pool, const JellyCombineInstance& instance);
  void Reset();
  // How many pieces were added since the last reset, combined or not.
  size_t Count() const { return count_; }

  // Replaces what the mesh holds, and gives the pieces back.
  void CombineInto(Mesh& combined);

 private:
  std::vector<Lent<JellyCombineInstance>> instances_;
  size_t count_ = 0;
};

}  // namespace kelmo
