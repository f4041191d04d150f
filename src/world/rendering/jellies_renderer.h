#pragma once

#include <array>

#include "engine/graphics/material.h"
#include "framework/lifecycle/master_behaviour.h"
#include "framework/values/jelly_type.h"

namespace kelmo {

class Mesh;

struct JellyPlacement {
  Vector3 pos;
  Vector3 scale{1};
  Layer layer = Layer::Default;
};

struct JellyDrawOptions {
  int sort = 0;          // Among the see-through draws, lower comes first.
  bool stencil = false;  // It lies on the world's grid, rather than being carried.
  bool noEdge = false;   // Its cells are joined all round.
  bool flat = false;     // It holds only quarters that are joined on all their sides, which show no outline.
};

// Hands jelly meshes to the engine with the materials of their render types. See-through kinds wait in a queue until
// the sections have all been drawn, and so do the opaque insides of the nodes: those then go by material, so that the
// engine merges the small ones of many nodes into a few draws.
class JelliesRenderer final : public SubComponent {
 public:
  // The materials of one render type. Any but Base may be empty.
  struct JellyMaterial {
    static JellyMaterial For(JellyRenderType type);

    const Material& GetMaterial(bool stencil, bool noEdge, bool gui, bool flat = false) const;
    void SetToLowEnd();

    std::shared_ptr<Material> Base, NoEdge, Gui, Stencil, Flat;
    std::shared_ptr<Material> LowEnd, LowEnd_Stencil, LowEnd_NoEdge;
  };

  struct JellyRenderCall {
    const Material* material;
    const Mesh* mesh;
    JellyPlacement placement;
    float depthBias;
    int Sort;
  };

  JelliesRenderer();

  void Setup() override;
  void LateTick() override { jellyDrawCallPerFrame_ = std::exchange(drawCallsSoFar_, 0); }

  // The meshes are borrowed until the frame has been drawn.
  void RenderJellyMesh(JellyRenderType type, const Mesh& mesh, const JellyPlacement& placement,
                       const JellyDrawOptions& options = {});
  void RenderJellyTopgrowthMesh(const Mesh& mesh, const JellyPlacement& placement) const;

  // Submits and empties the queues.
  void RenderAlphaTree();
  std::span<const JellyRenderCall> AlphaQueue() const { return alphaQueue_; }

  // There is no way back: false changes nothing.
  void SetLowEndMode(bool lowEnd);

  int JellyDrawCallPerFrame() const { return jellyDrawCallPerFrame_; }

 private:
  void AddAlphaRenderCall(const JellyRenderCall& call);

  std::array<JellyMaterial, kJellyRenderTypeNames.size()> materials_;
  std::shared_ptr<const Material> topgrowthMaterial_;
  std::vector<JellyRenderCall> alphaQueue_;   // In rising Sort, and in order of arrival within one.
  std::vector<JellyRenderCall> insideQueue_;  // Opaque, and without an outline.
  int drawCallsSoFar_ = 0;
  int jellyDrawCallPerFrame_ = 0;
};

}  // namespace kelmo
