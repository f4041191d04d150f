#pragma once

#include <memory>
#include <vector>

#include "world/jelly/jelly_matrix.h"
#include "world/rendering/jelly_matrix_mesh.h"

namespace kelmo {

class Camera;
class CompactEncodedAreaData;
class JellyObject;
class Texture;

// The area from a photo, built beyond the world's edge to have its picture taken. Its objects are in no realm.
class AreaPreview {
 public:
  static constexpr int PlacementTextureSize = 256;

  // Also unlocks what it holds in the inventory. It can be drawn from the next frame on.
  void Build(const CompactEncodedAreaData& record);
  // A square picture, as wide as the area and clear above and below it.
  std::shared_ptr<Texture> Render(Camera& camera);
  // Takes it off its stage. The jellies and the objects can still be read.
  void Hide();
  void Clear();

  const JellyMatrix& Matrix() const { return matrix_; }
  std::span<const std::shared_ptr<JellyObject>> Objects() const { return objects_; }
  Vector2 Corner() const { return offscreenBounds_.Min(); }

 private:
  void CreateObjects(const CompactEncodedAreaData& record);

  JellyMatrix matrix_{Vector2i::zero};
  std::unique_ptr<JellyMatrixMesh> mesh_;  // Kept once made, because what it has drawn is borrowed for the whole frame.
  std::vector<std::shared_ptr<JellyObject>> objects_;
  Rect offscreenBounds_;
};

}  // namespace kelmo
