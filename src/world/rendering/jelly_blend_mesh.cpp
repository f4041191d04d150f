/*
 * Morphs a cell between two placed shapes by rewriting the positions, normals and uv of one mesh
 * of its own; colours are painted separately and survive a change of ends.
 */
#include "world/rendering/jelly_blend_mesh.h"

#include "engine/graphics/mesh_renderer.h"
#include "world/rendering/jelly_mesh_library.h"

namespace kelmo {

Vector3 BlendMeshInstance::Position(size_t vertex) const {
  const Vector3& position = shape->Vertices()[vertex].position;
  // At scale 0.5 a corner at x 0 lands on 0.25 and one at x 1 on 0.75, before the translation.
  return Vector3((Vector2(position) - 0.5f) * scale + 0.5f, position.z) + translation;
}

JellyBlendMesh::JellyBlendMesh() : from_{&JellyMeshLibrary::Instance().GetBlendMeshByConnectionIndex(0)}, to_(from_) {
  // The copy fixes the vertex count that Blend walks, so both ends need at least as many vertices.
  mesh_ = *from_.shape;
}

void JellyBlendMesh::SetBlendMeshes(const BlendMeshInstance& from, const BlendMeshInstance& to) {
  from_ = from;
  to_ = to;
}

void JellyBlendMesh::Paint(CompoundType type) { JellyMeshLibrary::Instance().Paint(mesh_.EditVertices(), type); }

const Mesh& JellyBlendMesh::Blend(float progress) {
  std::vector<Vertex>& vertices = mesh_.EditVertices();
  for (size_t i = 0; i < vertices.size(); ++i) {
    vertices[i].position = Lerp(from_.Position(i), to_.Position(i), progress);
    vertices[i].normal = Slerp(from_.shape->Vertices()[i].normal, to_.shape->Vertices()[i].normal, progress);
    vertices[i].uv = vertices[i].position;
  }
  return mesh_;
}

void BlendMeshTest::OnStart() {
  blendMesh_->SetBlendMeshes(A, B);
  Object().GetOrAdd<MeshRenderer>().SetMesh({blendMesh_, &blendMesh_->GetMesh()});
}

}  // namespace kelmo
