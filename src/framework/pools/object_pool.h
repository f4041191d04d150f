#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/scene/template.h"
#include "framework/pools/lent.h"
#include "framework/pools/reuse_pool.h"
#include "world/rendering/jelly_matrix_mesh.h"

namespace kelmo {

class DoorPopup;
class JellyBlendMesh;
class JellyController;
class JellyEye;
class ParticleEffect;
class Section;

// The game scene's pools. What is acquired is never null, lasts as long as the scene, and is released exactly once,
// to the pool that it came from.
class ObjectPool {
 public:
  using NodeRenderBatch = JellyMatrixMesh::NodeRenderBatch;

  ObjectPool();
  ~ObjectPool();

  void InitObjectPool();

  Section* AcquireSection();
  void ReleaseSection(Section* section);

  // Eyes and merge hints are inactive while they wait.
  JellyEye* AcquireJellyEye();
  void ReleaseJellyEye(JellyEye* eye);
  ParticleEffect* AcquireMergeIndication();
  void ReleaseMergeIndication(ParticleEffect* effect);

  DoorPopup* AcquireDoorPopup();
  void ReleaseDoorPopup(DoorPopup* popup);

  JellyController* AcquireJellyController(std::int64_t jellyData, Vector2 position);
  void ReleaseJellyController(JellyController* controller);
  void ReleaseJellyControllers(std::span<JellyController* const> controllers);
  int LentJellyControllerCount() const;

  // A batch for the cells of a node that share a material. It goes back when its guard is let go.
  Lent<NodeRenderBatch> AcquireNodeRenderBatch(JellyRenderType renderType, JellyRenderFlags renderFlags);

  // The jelly meshes take from these directly: the pieces of a node's batches, those of its top growths, and the
  // meshes that morph a cell.
  ReusePool<JellyCombineInstance>& MeshHolderInstancePool() { return *meshHolderInstancePool_; }
  ReusePool<JellyCombineInstance>& MeshInstancePool() { return *meshInstancePool_; }
  ReusePool<JellyBlendMesh>& BlendMeshPool() { return *blendMeshPool_; }

  // Wired by the scene builder.
  Template<JellyEye> JellyEyeTemplate;
  Template<DoorPopup> DoorPopupTemplate;
  SceneObject* JellyEyesTransform = nullptr;

 private:
  // The drawing pools come first, so that they outlive the sections, whose meshes hold their items to the end.
  std::unique_ptr<ReusePool<JellyCombineInstance>> meshHolderInstancePool_;
  std::unique_ptr<ReusePool<JellyCombineInstance>> meshInstancePool_;
  std::unique_ptr<ReusePool<JellyBlendMesh>> blendMeshPool_;
  std::unique_ptr<ReusePool<NodeRenderBatch>> nodeRenderBatchPool_;
  std::unique_ptr<ReusePool<Section>> sectionPool_;
  std::unique_ptr<ReusePool<JellyEye>> eyePool_;
  std::unique_ptr<ReusePool<DoorPopup>> doorPopupPool_;
  std::unique_ptr<ReusePool<ParticleEffect>> mergeIndicationPool_;
  std::unique_ptr<ReusePool<JellyController>> jellyControllerPool_;
};

}  // namespace kelmo
