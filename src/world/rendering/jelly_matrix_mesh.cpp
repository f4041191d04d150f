/*
 * Keeps a copy of the grid's cells in tiles and draws them node by node, either as combined meshes
 * or, during a change, tile by tile. UpdateMesh compares the tiles with the borrowed matrix and
 * starts a blend in the nodes that differ. Render draws that blend until every tile of the node
 * rests, and then bakes the matrix back into combined meshes. InitMatrix must come before both,
 * since they read the matrix. Animation flags must be set before UpdateMesh, whose blends spend
 * them.
 */
#include "world/rendering/jelly_matrix_mesh.h"

#include "framework/pools/object_pool.h"
#include "world/jellies.h"
#include "world/jelly/jelly_blueprint.h"
#include "world/rendering/jellies_renderer.h"
#include "world/rendering/jelly_mesh_library.h"

namespace kelmo {
namespace {

// A full quad stands in for all the cells of a node, so the two sizes must agree.
static_assert(JellyMatrixMesh::nodeSize == Vector2i(JellyMeshLibrary::kFullQuadSize, JellyMeshLibrary::kFullQuadSize));

bool IsFullyJoined(const std::optional<Jelly>& jelly) {
  return jelly && jelly->Connections == JellyConnection::AllConnections;
}

}  // namespace

JellyMatrixMesh::Node::Node(Vector2i position, Vector2i size, bool useStencil)
    : position_(position), size_(size), tiles_(size.Area()), useStencil_(useStencil) {}

// Visits each tile with its cell of the grid, row by row from the bottom left.
void JellyMatrixMesh::Node::ForEachTile(auto&& visit) {
  for (int i = 0; i < size_.Area(); ++i) visit(tiles_[i], position_ + Vector2i(i % size_.X, i / size_.X));
}

void JellyMatrixMesh::Node::Init(Vector2 worldPosition) {
  Reset();
  worldBounds_ = Rect::At(position_.Add(worldPosition), size_.ToVector2());
}

void JellyMatrixMesh::Node::Reset() {
  for (Tile& tile : tiles_) tile.Reset();
  batches_.clear();
  topgrowthMeshList_.Reset();
  isBlending_ = dirtyTiles_ = invalid_ = fullQuad_ = false;
}

void JellyMatrixMesh::Node::UpdateCombineMesh(const JellyMatrix& matrix) {
  topgrowthMeshList_.Reset();
  for (const auto& batch : batches_) batch->MeshList.Reset();
  // The tiles are baked before the check for a full quad, which reads them and not the matrix.
  ForEachTile([&](Tile& tile, Vector2i cell) { tile.Bake(matrix.GetJelly(cell.X, cell.Y)); });

  fullQuad_ = ValidateFullQuad();
  ForEachTile([&](const Tile& tile, Vector2i cell) {
    const std::optional<Jelly>& jelly = tile.Shown();
    // One mesh in the first cell's kind covers a full node, so its other cells add nothing.
    if (!jelly || (fullQuad_ && cell != position_)) return;
    AddToBatches(*jelly, cell);
    if (!tile.Topgrowth()) return;
    topgrowthMeshList_.Add(Jellies::ObjectPool().MeshInstancePool(),
                           {tile.Topgrowth()->mesh.get(), cell.Add(Tile::kTopgrowthRoot)});
  });

  for (const auto& batch : batches_) batch->MeshList.CombineInto(batch->CombinedMesh);
  topgrowthMeshList_.CombineInto(topgrowthCombinedMesh_);
}

bool JellyMatrixMesh::Node::ValidateFullQuad() const {
  return size_ == nodeSize && std::ranges::all_of(tiles_, IsFullyJoined, &Tile::Shown);
}

void JellyMatrixMesh::Node::AddToBatches(const Jelly& jelly, Vector2i cell) {
  using enum JellyRenderFlags;
  const JellyMeshLibrary& library = JellyMeshLibrary::Instance();
  const auto add = [&](const Mesh& shape, JellyRenderFlags flags) {
    // A lone cell, for instance, has no flat quarters; skipping the empty part avoids borrowing a
    // batch for it.
    if (shape.IsEmpty()) return;
    GetRenderBatch(jelly.CompoundType.GetRenderType(), flags)
        .MeshList.Add(Jellies::ObjectPool().MeshHolderInstancePool(), {&shape, cell.ToVector2(), jelly.CompoundType});
  };
  if (fullQuad_) return add(library.GetFullQuadMesh(), NO_EDGE);
  const Mesh& whole = library.GetBlendMeshByConnectionIndex(jelly.Connections);
  if (IsFullyJoined(jelly)) return add(whole, NO_EDGE);
  // A carried group draws its flat quarters with the outline; see JelliesRenderer::RenderJellyMesh.
  if (!useStencil_) return add(whole, NONE);
  const JellyRestingShape& parts = library.GetRestingShapeByConnectionIndex(jelly.Connections);
  add(parts.outline, NONE);
  add(parts.flat, FLAT);
}

JellyMatrixMesh::NodeRenderBatch& JellyMatrixMesh::Node::GetRenderBatch(JellyRenderType type, JellyRenderFlags flags) {
  // Batches stay with the node until it is reset, so a rebuild finds those of the last one here.
  for (const auto& batch : batches_) {
    if (batch->RenderType == type && batch->RenderFlags == flags) return *batch;
  }
  return *batches_.emplace_back(Jellies::ObjectPool().AcquireNodeRenderBatch(type, flags));
}

void JellyMatrixMesh::Node::RenderCombinedMeshes(Vector2 position, float z, const Vector3& scale, bool renderTopgrowth,
                                                 Layer layer) const {
  JelliesRenderer& renderer = Jellies::JelliesRenderer();
  const JellyPlacement placement{{position, z}, scale, layer};
  for (const auto& batch : batches_) {
    // A batch whose kind has left the node is kept, but has no pieces.
    if (batch->MeshList.Count() == 0) continue;
    renderer.RenderJellyMesh(batch->RenderType, batch->CombinedMesh, placement,
                             {.stencil = useStencil_,
                              .noEdge = batch->RenderFlags == JellyRenderFlags::NO_EDGE,
                              .flat = batch->RenderFlags == JellyRenderFlags::FLAT});
  }
  if (renderTopgrowth && topgrowthMeshList_.Count() > 0) {
    renderer.RenderJellyTopgrowthMesh(topgrowthCombinedMesh_, placement);
  }
}

void JellyMatrixMesh::Node::SetAnimationFlag(Vector2i cell, JellyAnimationFlag flag, int existingConnections) {
  tiles_.at(IndexOf(cell)).SetAnimationFlag(flag, existingConnections);
  // A flag may ask for an animation while the jelly stays the same, which comparing cells would
  // miss.
  invalid_ = true;
}

// Answers whether there is anything to animate.
bool JellyMatrixMesh::Node::ValidateMeshState(const JellyMatrix& matrix) {
  bool differs = invalid_;
  ForEachTile([&](const Tile& tile, Vector2i cell) { differs |= tile.Shown() != matrix.GetJelly(cell.X, cell.Y); });
  return differs;
}

void JellyMatrixMesh::Node::StartBlend(const JellyMatrix& matrix) {
  invalid_ = false;
  isBlending_ = true;
  ForEachTile([&](Tile& tile, Vector2i cell) {
    // The node's own corner is taken off first because the world bounds already include it: in a
    // node at (4, 8), cell (6, 9) lies (2, 1) from their minimum.
    tile.StartBlendTo(matrix.GetJelly(cell.X, cell.Y), (cell - position_).Add(worldBounds_.Min()));
  });
}

void JellyMatrixMesh::Node::RenderAndUpdateBlend(const JellyMatrix& matrix) {
  bool finished = true;
  ForEachTile([&](Tile& tile, Vector2i cell) {
    // The &= keeps the loop drawing tiles after one that is still moving.
    finished &= tile.Render((cell - position_).Add(worldBounds_.Min()), useStencil_);
  });
  if (!finished) return;
  isBlending_ = false;
  // The tiles keep their meshes for now, since this frame's draws still use them; the next render
  // at rest lets them go.
  dirtyTiles_ = true;
  UpdateCombineMesh(matrix);
}

void JellyMatrixMesh::Node::CleanTiles() {
  if (!std::exchange(dirtyTiles_, false)) return;
  for (Tile& tile : tiles_) tile.Clean();
}

JellyMatrixMesh::JellyMatrixMesh() {
  nodes_.reserve(size_t{nodeWidthCount} * nodeWidthCount);
  for (int row = 0; row < nodeWidthCount; ++row) {
    for (int column = 0; column < nodeWidthCount; ++column) {
      // Row by row, as NodeIndexOf expects: with nodes 4 cells wide, cell (9, 5) belongs to node 2
      // + 1 * 8 = 10.
      nodes_.emplace_back(Vector2i(column, row) * nodeSize, nodeSize, true);
    }
  }
}

void JellyMatrixMesh::InitMatrix(const JellyMatrix& matrix, const Rect& bounds) {
  matrix_ = &matrix;
  bounds_ = bounds;
  for (Node& node : nodes_) {
    node.Init(bounds.Min());
    node.UpdateCombineMesh(matrix);
  }
}

void JellyMatrixMesh::Reset() {
  for (Node& node : nodes_) node.Reset();
}

void JellyMatrixMesh::SetAnimationFlag(Vector2 position, JellyAnimationFlag flag, int existingConnections) {
  const Vector2i cell(position);
  nodes_.at(NodeIndexOf(cell)).SetAnimationFlag(cell, flag, existingConnections);
}

void JellyMatrixMesh::UpdateMesh(const Rect& updateBounds) {
  for (Node& node : nodes_) {
    // A node in the middle of a blend is checked too; its tiles then decide whether to carry on or
    // start anew.
    if (node.LocalBounds().Overlaps(updateBounds) && node.ValidateMeshState(*matrix_)) node.StartBlend(*matrix_);
  }
}

void JellyMatrixMesh::Render(const Rect& frustum) {
  for (Node& node : nodes_) {
    // A blend out of view is neither drawn nor finished. Its tiles go by the clock, so once back
    // in view it shows where it would have got to by then.
    if (!node.WorldBounds().Overlaps(frustum)) continue;
    if (node.IsBlending()) {
      node.RenderAndUpdateBlend(*matrix_);
    } else {
      node.CleanTiles();
      node.RenderCombinedMeshes(bounds_.Min(), 0, Vector3(1), true, Layer::Default);
    }
  }
}

}  // namespace kelmo
