#pragma once

#include "engine/graphics/mesh.h"
#include "engine/scene/component.h"
#include "framework/values/compound_type.h"

namespace kelmo {

// One end of a morph: a shape of the library, scaled about the middle of its cell and then moved.
struct BlendMeshInstance {
  Vector3 Position(size_t vertex) const;

  const Mesh* shape = nullptr;
  Vector2 scale{1};
  Vector3 translation;
};

// A cell on its way from one shape to another.
class JellyBlendMesh {
 public:
  JellyBlendMesh();

  void SetBlendMeshes(const BlendMeshInstance& from, const BlendMeshInstance& to);
  void Paint(CompoundType type);

  // The progress is clamped to 0..1.
  const Mesh& Blend(float progress);
  const Mesh& GetMesh() const { return mesh_; }

  void PrepareForReuse() {}

 private:
  Mesh mesh_;
  BlendMeshInstance from_;
  BlendMeshInstance to_;
};

// For trying out shapes: shows a morph, held at `progress`, with its object's MeshRenderer.
class BlendMeshTest final : public Component {
 public:
  BlendMeshInstance A;
  BlendMeshInstance B;
  float progress = 0;

 private:
  void OnStart() override;
  void OnUpdate() override { blendMesh_->Blend(progress); }

  std::shared_ptr<JellyBlendMesh> blendMesh_ = std::make_shared<JellyBlendMesh>();
};

}  // namespace kelmo
