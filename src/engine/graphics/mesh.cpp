/*
 * Builds and joins triangle lists on the CPU and measures their box only when someone asks for it.
 * Additions go through EditVertices, which marks both the box and the GPU copy as stale, so that
 * the next LocalBounds or draw renews them. Indices are shifted whenever geometry is added behind
 * what is already there.
 */
#include "engine/graphics/mesh.h"

#include <utility>

namespace kelmo {

Mesh& Mesh::operator=(const Mesh& other) {
  // Neither the GPU objects nor a box given by SetLocalBounds is taken over: this mesh keeps its
  // own buffers and refills them.
  EditVertices() = other.vertices_;
  EditTriangles() = other.triangles_;
  return *this;
}

const std::shared_ptr<const Mesh>& Mesh::Quad() {
  static const std::shared_ptr<const Mesh> quad = [] {
    auto mesh = std::make_shared<Mesh>();
    mesh->AddQuad({-0.5f, -0.5f, 1, 1});
    return mesh;
  }();
  return quad;
}

const Bounds& Mesh::LocalBounds() const {
  if (std::exchange(measured_, true)) return bounds_;
  // Starting from the first vertex keeps the origin out of the box: points at x 3 and 5 span 3 to
  // 5, not 0 to 5.
  bounds_ = vertices_.empty() ? Bounds() : Bounds{vertices_[0].position, vertices_[0].position};
  for (const Vertex& vertex : vertices_) bounds_.Encapsulate(vertex.position);
  return bounds_;
}

std::vector<Vertex>& Mesh::EditVertices() {
  Touch();
  return vertices_;
}

std::vector<Mesh::Index>& Mesh::EditTriangles() {
  Touch();
  return triangles_;
}

void Mesh::Clear() {
  EditVertices().clear();
  EditTriangles().clear();
}

std::span<Vertex> Mesh::AddQuad(const Rect& area, const Rect& uv, float z) {
  const auto first = static_cast<Index>(vertices_.size());
  for (const Vector2& corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
    EditVertices().push_back({.position = {area.Min() + corner * area.Size(), z}, .uv = uv.Min() + corner * uv.Size()});
  }
  // On a mesh that had 4 vertices this adds 4, 5, 6 and 4, 6, 7, which run clockwise as a front
  // must.
  for (const Index corner : {0, 1, 2, 0, 2, 3}) triangles_.push_back(first + corner);
  // The span holds only until the vertices are next added to or cleared, and writing through it
  // marks nothing as changed.
  return std::span(vertices_).subspan(first);
}

std::span<Vertex> Mesh::AppendAsItIs(const Mesh& other) {
  const auto first = static_cast<Index>(vertices_.size());
  EditVertices().insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
  const auto added = triangles_.insert(triangles_.end(), other.triangles_.begin(), other.triangles_.end());
  std::for_each(added, triangles_.end(), [first](Index& index) { index += first; });
  return std::span(vertices_).subspan(first);
}

std::span<Vertex> Mesh::Append(const Mesh& other, const Vector3& offset) {
  const std::span<Vertex> added = AppendAsItIs(other);
  for (Vertex& vertex : added) vertex.position += offset;
  return added;
}

std::span<Vertex> Mesh::Append(const Mesh& other, const Matrix4& transform) {
  const size_t firstIndex = triangles_.size();
  const std::span<Vertex> added = AppendAsItIs(other);
  const glm::mat3 axes(transform);
  // Normals are only turned: a squashed jelly takes its outline from them, and that must squash with it.
  const glm::mat3 turn(Normalized(axes[0]), Normalized(axes[1]), Normalized(axes[2]));
  for (Vertex& vertex : added) {
    vertex.position = axes * vertex.position + Vector3(transform[3]);
    vertex.normal = turn * vertex.normal;
  }
  // A mirroring transform reverses the way triangles run. With x scaled by -1 the determinant is
  // negative, and 0, 1, 2 is stored as 0, 2, 1 to face front again.
  if (glm::determinant(axes) < 0) {
    for (size_t i = firstIndex; i + 2 < triangles_.size(); i += 3) std::swap(triangles_[i + 1], triangles_[i + 2]);
  }
  return added;
}

}  // namespace kelmo
