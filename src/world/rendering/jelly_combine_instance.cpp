#include "world/rendering/jelly_combine_instance.h"

#include "world/rendering/jelly_mesh_library.h"

namespace kelmo {

void JellyCombineInstanceList::CombineInto(Mesh& combined) const {
  combined.Clear();
  for (const JellyCombineInstance& instance : instances_) {
    const std::span<Vertex> added = combined.Append(*instance.Mesh, Vector3(instance.pos, 0));
    if (instance.paint != CompoundType::None) JellyMeshLibrary::Instance().Paint(added, instance.paint);
  }
}

}  // namespace kelmo
