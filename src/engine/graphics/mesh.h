#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/graphics/gl_object.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"

namespace kelmo {

struct Vertex {
  Vector3 position;
  Vector3 normal{0, 0, -1};
  Vector2 uv;
  Vector2 uv2;
  Color32 color{255, 255, 255, 255};  // A shader sees the bytes over 255.
};

// Triangles, whose front is the side from which they run clockwise. It reaches the GPU only when it is drawn on its
// own, and then only after a change; clearing and refilling it reuses its memory.
class Mesh {
 public:
  using Index = uint32_t;

  Mesh() = default;
  Mesh(std::vector<Vertex> vertices, std::vector<Index> triangles)
      : vertices_(std::move(vertices)), triangles_(std::move(triangles)) {}
  Mesh(const Mesh& other) : Mesh(other.vertices_, other.triangles_) {}
  Mesh(Mesh&&) = default;
  Mesh& operator=(const Mesh& other);
  Mesh& operator=(Mesh&&) = default;

  // A unit square about the origin that faces the cameras.
  static const std::shared_ptr<const Mesh>& Quad();

  std::span<const Vertex> Vertices() const { return vertices_; }
  std::span<const Index> Triangles() const { return triangles_; }
  bool IsEmpty() const { return triangles_.empty(); }
  const Bounds& LocalBounds() const;

  // Takes the place of the vertices' own bounds until they change.
  void SetLocalBounds(const Bounds& bounds) {
    bounds_ = bounds;
    measured_ = true;
  }

  // Ask anew for each change.
  std::vector<Vertex>& EditVertices();
  std::vector<Index>& EditTriangles();

  void Clear();

  // Each returns the vertices that it added.
  std::span<Vertex> AddQuad(const Rect& area, const Rect& uv = {0, 0, 1, 1}, float z = 0);
  std::span<Vertex> Append(const Mesh& other, const Vector3& offset = {});
  std::span<Vertex> Append(const Mesh& other, const Matrix4& transform);

 private:
  friend class Renderer;

  void Touch() { measured_ = uploaded_ = false; }
  std::span<Vertex> AppendAsItIs(const Mesh& other);

  std::vector<Vertex> vertices_;
  std::vector<Index> triangles_;
  mutable Bounds bounds_;
  mutable bool measured_ = false;
  mutable bool uploaded_ = false;
  mutable GlObject vertexArray_;
  mutable GlObject vertexBuffer_;
  mutable GlObject indexBuffer_;
};

}  // namespace kelmo
