#pragma once

#include <memory>

#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/scene/scene_object.h"

namespace kelmo {

// Draws a mesh wherever its object is. SetEnabled(false) hides it.
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
      : mesh_(std::move(mesh)), material_(std::move(material)) {}

  const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

  // Without a material it draws nothing, but still has bounds.
  const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> material);

  // A copy of the material that is this renderer's alone, made at the first call.
  Material& OwnMaterial();

  // Sorts it as if it lay at (0, 0, depth) of an ancestor, so that the cards of one figure keep their order however
  // the figure turns and bends.
  void SortBy(const SceneObject& ancestor, float depth);

  Bounds WorldBounds() const;

 protected:
  void OnSubmit() override;

 private:
  // How far behind its SortBy ancestor it is sorted.
  virtual float DepthFrom(const SceneObject& anchor, float depth) const;

  std::shared_ptr<const Mesh> mesh_;
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
  Handle<const SceneObject> sortAnchor_;
  float sortDepth_ = 0;
};

// The world box of all the meshes at and below an object; empty and at the origin when there are none.
Bounds TotalBounds(const SceneObject& object, bool includeInactive = false);

}  // namespace kelmo
