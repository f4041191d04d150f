/*
 * Builds the distinct shapes once, sends each of the 256 connection masks to one of them, and
 * paints vertices with a kind's colours and pattern. Painted copies are lent from one pool per
 * shape, while colours and uv2 are cached by vertex count. Painting looks kinds up in the game
 * scene's blueprints, so these must exist first.
 */
#include "world/rendering/jelly_mesh_library.h"

#include "world/jellies.h"
#include "world/jelly/jelly_hub.h"
#include "world/rendering/jelly_mesh_factory.h"

namespace kelmo {

void JellyColorBuffer::Setup(CompoundType type, size_t vertexCount) {
  const auto index = [type](int slot) -> uint8_t {
    return type[slot] == JellyType::None ? 0 : Jellies::JellyHub().BlueprintForType(type[slot]).TextureIndex;
  };
  SetupRaw({index(0), index(1), index(2), index(3)}, vertexCount);
}

Lent<JellyMeshHolder> JellyMeshPool::Pop() {
  Lent<JellyMeshHolder> holder = Borrow(holders_);
  // A returned copy still has this pool's shape, so only a new one needs filling.
  if (holder->Mesh.IsEmpty()) holder->Mesh = shape_;
  return holder;
}

JellyMeshLibrary::JellyMeshLibrary() : fullQuadMesh_(JellyMeshFactory::MakeQuadMesh(kFullQuadSize)) {
  std::map<int, uint8_t> shapeOfId;
  for (int mask = 0; mask < std::ssize(connectionIndexMap_); ++mask) {
    // The size is read before the shape is added, so it is the index that a new shape will get in
    // both lists.
    const auto [shape, isNew] = shapeOfId.emplace(JellyMeshFactory::GetJellyMeshId(mask), meshPools_.size());
    if (isNew) {
      using enum JellyMeshFactory::Quarters;
      meshPools_.emplace_back(JellyMeshFactory::MakeShape(mask));
      restingShapes_.push_back({JellyMeshFactory::MakeShape(mask, Outline), JellyMeshFactory::MakeShape(mask, Flat)});
    }
    connectionIndexMap_[mask] = shape->second;
  }
}

JellyMeshLibrary& JellyMeshLibrary::Instance() {
  // Never destroyed: a scene that is torn down at exit still gives its copies back.
  static auto* library = new JellyMeshLibrary();
  return *library;
}

std::shared_ptr<const JellyColorBuffer> JellyMeshLibrary::GetColorBuffer(CompoundType type, size_t vertexCount) {
  const int64_t key = (int64_t{type.RawValue()} << 32) + static_cast<int64_t>(vertexCount);
  auto colors = colorBufferCache_.Get(key);
  if (!colors) {
    colors = std::make_shared<JellyColorBuffer>(type, vertexCount);
    colorBufferCache_.Add(key, colors);
  }
  return colors;
}

std::span<const Vector2> JellyMeshLibrary::GetUvBuffer(int filledSlots, size_t vertexCount) {
  // Up to two kinds give pattern 0, three give 1 and four give 2, so x is 0, 0.33 or 0.66.
  const int pattern = std::max(0, filledSlots - 2);
  const Vector2 uv2(0.33f * static_cast<float>(pattern), 0);
  return uvBuffers_.at(pattern).try_emplace(vertexCount, vertexCount, uv2).first->second;
}

void JellyMeshLibrary::Paint(std::span<Vertex> vertices, CompoundType type) {
  // Held here so that the colours outlive an eviction from the cache.
  const auto colors = GetColorBuffer(type, vertices.size());
  const auto uv2 = GetUvBuffer(type.FilledCount(), vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    vertices[i].color = colors->buffer[i];
    vertices[i].uv2 = uv2[i];
  }
}

}  // namespace kelmo
