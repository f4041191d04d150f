#pragma once

#include <deque>
#include <map>

#include "engine/graphics/mesh.h"
#include "framework/containers/lru_cache.h"
#include "framework/pools/lent.h"
#include "framework/values/compound_type.h"

namespace kelmo {

// Vertex colours that tell the jelly shader a kind: each byte is the texture index of a slot, 0 for an empty one.
struct JellyColorBuffer {
  JellyColorBuffer(CompoundType type, size_t vertexCount) { Setup(type, vertexCount); }
  JellyColorBuffer(Color32 color, size_t vertexCount) { SetupRaw(color, vertexCount); }

  void Setup(CompoundType type, size_t vertexCount);  // Needs the game scene's blueprints.
  void SetupRaw(Color32 color, size_t vertexCount) { buffer.assign(vertexCount, color); }

  std::vector<Color32> buffer;
};

// A copy of one shape that its borrower may paint.
struct JellyMeshHolder {
  void PrepareForReuse() {}

  kelmo::Mesh Mesh;
};

// The copies of one shape. It makes them as they are needed, and so never runs out.
class JellyMeshPool {
 public:
  explicit JellyMeshPool(Mesh shape) : shape_(std::move(shape)) {}

  const Mesh& Shape() const { return shape_; }
  Lent<JellyMeshHolder> Pop();

 private:
  Mesh shape_;
  ReusePool<JellyMeshHolder> holders_{0, 0};
};

// A shape cut in two for a cell at rest: the quarters that show its outline, and its flat ones.
struct JellyRestingShape {
  Mesh outline;
  Mesh flat;
};

// The 47 shapes that a cell can have, and the means to paint a copy of one as a kind of jelly. All the shapes have
// the same vertices in the same order, so any of them can morph into any other.
class JellyMeshLibrary {
 public:
  static constexpr int kFullQuadSize = 4;
  static constexpr int kColorBufferCapacity = 1000;

  JellyMeshLibrary();

  // The one that the game uses; it lasts as long as the process.
  static JellyMeshLibrary& Instance();

  size_t ShapeCount() const { return meshPools_.size(); }
  JellyMeshPool& GetMeshPoolByConnectionIndex(int mask) { return meshPools_[connectionIndexMap_.at(mask)]; }
  const Mesh& GetBlendMeshByConnectionIndex(int mask) const { return meshPools_[connectionIndexMap_.at(mask)].Shape(); }
  const JellyRestingShape& GetRestingShapeByConnectionIndex(int mask) const {
    return restingShapes_[connectionIndexMap_.at(mask)];
  }
  const Mesh& GetFullQuadMesh() const { return fullQuadMesh_; }

  std::shared_ptr<const JellyColorBuffer> GetColorBuffer(CompoundType type, size_t vertexCount);

  // Its x picks the pattern for two, three or four kinds.
  std::span<const Vector2> GetUvBuffer(int filledSlots, size_t vertexCount);

  // Gives vertices the colours and the uv2 of a kind.
  void Paint(std::span<Vertex> vertices, CompoundType type);

 private:
  std::deque<JellyMeshPool> meshPools_;
  std::vector<JellyRestingShape> restingShapes_;
  std::array<uint8_t, 256> connectionIndexMap_{};
  Mesh fullQuadMesh_;
  LRUCache<int64_t, std::shared_ptr<const JellyColorBuffer>> colorBufferCache_{kColorBufferCapacity};
  std::array<std::map<size_t, std::vector<Vector2>>, 3> uvBuffers_;
};

}  // namespace kelmo
