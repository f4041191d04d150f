/*
 * Collects pieces borrowed from pools and copies them, moved and painted, into one mesh.
 */
#include "world/rendering/jelly_combine_instance.h"

#include "world/rendering/jelly_mesh_library.h"

namespace kelmo {

void JellyCombineInstanceList::Add(ReusePool<JellyCombineInstance>& pool, const JellyCombineInstance& instance) {
  *instances_.emplace_back(Borrow(pool)) = instance;
  ++count_;
}

void JellyCombineInstanceList::Reset() {
  instances_.clear();
  count_ = 0;
}

void JellyCombineInstanceList::CombineInto(Mesh& combined) {
  combined.Clear();
  for (const Lent<JellyCombineInstance>& instance : instances_) {
    const std::span<Vertex> added = combined.Append(*instance->Mesh, Vector3(instance->pos, 0));
    if (instance->paint != CompoundType::None) JellyMeshLibrary::Instance().Paint(added, instance->paint);
  }
  // Hands the borrowed pieces back but leaves the count, by which a node later tells whether the
  // combined mesh holds anything to draw.
  instances_.clear();
}

}  // namespace kelmo
