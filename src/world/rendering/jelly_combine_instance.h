#pragma once

#include "engine/graphics/mesh.h"
#include "framework/values/compound_type.h"

namespace kelmo {

// One piece of a combined mesh.
struct JellyCombineInstance {
  const kelmo::Mesh* Mesh = nullptr;
  Vector2 pos;
  CompoundType paint;  // None for a mesh that keeps its own colours.
};

// The pieces that a node collects as it walks its cells. It keeps its memory from one rebuild to the next.
class JellyCombineInstanceList {
 public:
  void Add(const JellyCombineInstance& instance) { instances_.push_back(instance); }
  void Reset() { instances_.clear(); }
  size_t Count() const { return instances_.size(); }

  // Replaces what the mesh holds.
  void CombineInto(Mesh& combined) const;

 private:
  std::vector<JellyCombineInstance> instances_;
};

}  // namespace kelmo
