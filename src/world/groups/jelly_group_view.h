#pragma once

#include <memory>
#include <optional>

#include "engine/scene/scene_object.h"
#include "world/jelly/jelly_matrix.h"

namespace kelmo {

// Draws a carried group, squashed and stretched by its motion.
class JellyGroupView {
 public:
  explicit JellyGroupView(JellyMatrix matrix);
  ~JellyGroupView();

  void Render(Vector3 position, float scale, Layer layer);
  void Reset();
  Vector3 DeformScale() const { return deformScale_; }

  // Set to the new position after a jump that should not show as motion.
  Vector2 LastPos;
  bool RenderTopgrowth = true;

 private:
  struct Node;

  void Deform(Vector2 position);

  JellyMatrix matrix_;
  std::unique_ptr<Node> node_;
  std::optional<Layer> lastRenderLayer_;
  Vector2 force_;
  Vector3 deformScale_{1};
};

}  // namespace kelmo
