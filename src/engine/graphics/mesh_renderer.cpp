/*
 * Hands a mesh, its material and its object's place to the current Renderer at each submit, with a
 * depth of its own to sort by once SortBy has named an ancestor.
 */
#include "engine/graphics/mesh_renderer.h"

#include "engine/graphics/renderer.h"

namespace kelmo {

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
  // Setting the same material again keeps the private copy; a different one makes the next
  // OwnMaterial copy afresh.
  if (material != material_) ownsMaterial_ = false;
  material_ = std::move(material);
}

Material& MeshRenderer::OwnMaterial() {
  if (!std::exchange(ownsMaterial_, true)) material_ = std::make_shared<Material>(*material_);
  return *material_;
}

void MeshRenderer::SortBy(const SceneObject& ancestor, float depth) {
  sortAnchor_ = &ancestor;
  sortDepth_ = depth;
}

float MeshRenderer::DepthFrom(const SceneObject& anchor, float depth) const {
  // With the ancestor at z 5 and its z axis reaching 2 along world z, a depth of 3 gives 6 here,
  // and so 11 in OnSubmit.
  return anchor.LocalToWorld()[2].z * depth;
}

Bounds MeshRenderer::WorldBounds() const {
  return (mesh_ ? mesh_->LocalBounds() : Bounds()).Transformed(Object().LocalToWorld());
}

void MeshRenderer::OnSubmit() {
  Renderer& renderer = Renderer::Current();
  if (!mesh_ || !material_ || !renderer.Sees(Object().GetLayer())) return;

  std::optional<float> depth;
  if (sortAnchor_) {
    // A flattened figure keeps the order of its cards about its new depth.
    const Vector4* fixedZ = material_->FindVector(Renderer::kFixedZ);
    depth = (fixedZ ? fixedZ->x : sortAnchor_->Position().z) + DepthFrom(*sortAnchor_, sortDepth_);
  }
  renderer.Add(*mesh_, Object().LocalToWorld(), *material_, Object().GetLayer(), depth);
}

Bounds TotalBounds(const SceneObject& object, bool includeInactive) {
  std::optional<Bounds> total;
  object.ForEachInChildren<MeshRenderer>([&](const MeshRenderer& renderer) {
    if (!renderer.GetMesh() || !(includeInactive || renderer.Object().IsActive())) return;
    const Bounds bounds = renderer.WorldBounds();
    // The first box is taken as it is, since joining it to an empty one at the origin would
    // stretch the total to there.
    if (!total) total = bounds;
    total->Encapsulate(bounds);
  });
  return total.value_or(Bounds());
}

}  // namespace kelmo
