#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/scene/template.h"
#include "framework/pools/reuse_pool.h"

namespace kelmo {

class DoorPopup;
class JellyController;
class JellyEye;
class ParticleEffect;
class Section;

// The game scene's pools. What is acquired is never null, lasts as long as the scene, and is released exactly once.
class ObjectPool {
 public:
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

  // Wired by the scene builder.
  Template<JellyEye> JellyEyeTemplate;
  Template<DoorPopup> DoorPopupTemplate;
  SceneObject* JellyEyesTransform = nullptr;

 private:
  std::unique_ptr<ReusePool<Section>> sectionPool_;
  std::unique_ptr<ReusePool<JellyEye>> eyePool_;
  std::unique_ptr<ReusePool<ParticleEffect>> mergeIndicationPool_;
  std::unique_ptr<ReusePool<DoorPopup>> doorPopupPool_;
  std::unique_ptr<ReusePool<JellyController>> jellyControllerPool_;
};

}  // namespace kelmo
