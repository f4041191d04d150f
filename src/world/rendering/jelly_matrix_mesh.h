#pragma once

#include "engine/scene/scene_object.h"
#include "world/jelly/jelly_matrix.h"
#include "world/rendering/jelly_combine_instance.h"
#include "world/rendering/jelly_tile.h"

namespace kelmo {

// NO_EDGE: cells joined all round. FLAT: the quarters of other cells that are joined on all their sides.
enum class JellyRenderFlags : uint16_t { NONE, NO_EDGE, FLAT };

// Draws a grid of jellies and animates every change to it. The grid is cut into nodes. A node at rest is a few
// combined meshes; while any of its cells is changing, each of them is drawn on its own.
class JellyMatrixMesh {
 public:
  using Tile = JellyTile;

  static constexpr int nodeWidthCount = 8;
  static constexpr Vector2i nodeSize = kSectionSize / nodeWidthCount;

  // The cells of a node that are drawn with one material.
  struct NodeRenderBatch {
    // The combined mesh goes too: kept, each batch in the pool would grow to the largest that it ever held.
    void PrepareForReuse() {
      MeshList.Reset();
      CombinedMesh = {};
    }

    JellyCombineInstanceList MeshList;
    Mesh CombinedMesh;
    JellyRenderType RenderType = JellyRenderType::NORMAL;
    JellyRenderFlags RenderFlags = JellyRenderFlags::NONE;
  };

  // A rectangle of cells. A carried group is drawn by a single one.
  class Node {
   public:
    Node(Vector2i position, Vector2i size, bool useStencil);
    Node(Node&&) = default;

    // `worldPosition` is that of the whole grid.
    void Init(Vector2 worldPosition);
    void Reset();

    // Takes over the grid's cells at once and combines them.
    void UpdateCombineMesh(const JellyMatrix& matrix);

    // With the grid's corner at `position`. The node must stay as it is until the frame has been drawn.
    void RenderCombinedMeshes(Vector2 position, float z, const Vector3& scale, bool renderTopgrowth, Layer layer) const;

    const Rect& WorldBounds() const { return worldBounds_; }
    Rect LocalBounds() const { return Rect::At(position_.ToVector2(), size_.ToVector2()); }
    bool IsBlending() const { return isBlending_; }
    bool IsFullQuad() const { return fullQuad_; }
    const Tile& TileAt(Vector2i cell) const { return tiles_[IndexOf(cell)]; }

   private:
    friend class JellyMatrixMesh;

    size_t IndexOf(Vector2i cell) const { return (cell.X - position_.X) + (cell.Y - position_.Y) * size_.X; }
    void ForEachTile(auto&& visit);

    void SetAnimationFlag(Vector2i cell, JellyAnimationFlag flag, int existingConnections);
    bool ValidateMeshState(const JellyMatrix& matrix);
    bool ValidateFullQuad() const;
    void StartBlend(const JellyMatrix& matrix);
    void RenderAndUpdateBlend(const JellyMatrix& matrix);
    void CleanTiles();
    void AddToBatches(const Jelly& jelly, Vector2i cell);
    NodeRenderBatch& GetRenderBatch(JellyRenderType type, JellyRenderFlags flags);

    Vector2i position_;
    Vector2i size_;
    Rect worldBounds_;
    std::vector<Tile> tiles_;
    std::vector<Lent<NodeRenderBatch>> batches_;
    JellyCombineInstanceList topgrowthMeshList_;
    Mesh topgrowthCombinedMesh_;
    bool useStencil_;
    bool isBlending_ = false;
    bool dirtyTiles_ = false;  // They still hold the meshes with which the blend's last frame was drawn.
    bool invalid_ = false;     // A flag has been set since the last blend began.
    bool fullQuad_ = false;
  };

  JellyMatrixMesh();

  // The matrix is borrowed until Reset. `bounds` is its place in the world.
  void InitMatrix(const JellyMatrix& matrix, const Rect& bounds);
  void Reset();

  // Says how the next change of a cell is shown. `position` is counted from the grid's corner.
  void SetAnimationFlag(Vector2 position, JellyAnimationFlag flag, int existingConnections);

  // Starts animating what has changed within a rectangle of cells.
  void UpdateMesh(const Rect& updateBounds);

  // Draws the nodes that lie in a rectangle of the world.
  void Render(const Rect& frustum);

  const Node& NodeAt(Vector2i cell) const { return nodes_.at(NodeIndexOf(cell)); }

 private:
  static size_t NodeIndexOf(Vector2i cell) { return cell.X / nodeSize.X + cell.Y / nodeSize.Y * nodeWidthCount; }

  const JellyMatrix* matrix_ = nullptr;
  std::vector<Node> nodes_;
  Rect bounds_;
};

}  // namespace kelmo
