#include "world/groups/jelly_group_view.h"

#include <utility>

#include "world/rendering/jelly_matrix_mesh.h"

namespace kelmo {

// A nested class cannot be declared ahead, and half the game includes this view.
struct JellyGroupView::Node : JellyMatrixMesh::Node {
  using JellyMatrixMesh::Node::Node;
};

JellyGroupView::JellyGroupView(JellyMatrix matrix)
    : matrix_(std::move(matrix)), node_(std::make_unique<Node>(Vector2i(), matrix_.Size(), false)) {
  node_->UpdateCombineMesh(matrix_);
}

JellyGroupView::~JellyGroupView() = default;

void JellyGroupView::Render(Vector3 position, float scale, Layer layer) {
  // The jump from one camera's space to the other's is not motion.
  if (std::exchange(lastRenderLayer_, layer) != layer) LastPos = position;
  Deform(position);

  const Vector3 drawScale = deformScale_ * scale;
  const Vector2 keepCentred = (1.f - Vector2(drawScale)) * matrix_.Size().ToVector2() / 2.f;
  node_->RenderCombinedMeshes(Vector2(position) + keepCentred, position.z, drawScale, RenderTopgrowth, layer);
}

// Stretches along the main direction of motion and squashes across it.
void JellyGroupView::Deform(Vector2 position) {
  constexpr float kDecayPerFrame = 0.65f;
  constexpr float kMostDeform = 0.15f;
  force_ = (force_ + std::exchange(LastPos, position) - position) * kDecayPerFrame;
  const float sideways = std::abs(force_.x) - std::abs(force_.y);
  const Vector2 stretch = Vector2(sideways, -sideways) / matrix_.Size().ToVector2();
  deformScale_ = {1.f + glm::clamp(stretch, -kMostDeform, kMostDeform), 1};
}

void JellyGroupView::Reset() { node_->Reset(); }

}  // namespace kelmo
