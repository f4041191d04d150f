/*
 * Sets up the scene's pools and hands out their items, putting each into a usable state on the
 * way. The plain pools build and own their items, while eyes, merge hints and door popups come
 * from factories that instantiate scene objects. InitObjectPool must run before anything is
 * acquired, because the pools are null until then. Most of the work is in ReusePool; what is added
 * here is switching items on and off and filling in the data of a loan.
 */
#include "framework/pools/object_pool.h"

#include "characters/objects/kinds/door_popup.h"
#include "world/effects/jelly_eye.h"
#include "world/effects/particle_hub.h"
#include "world/jellies.h"
#include "world/jelly/jelly_controller.h"
#include "world/model/section.h"
#include "world/rendering/jelly_blend_mesh.h"

namespace kelmo {
namespace {

// Returns its argument, so that an item can be switched within the expression that acquires or
// releases it.
template <class T>
T* Activated(T* component, bool active) {
  component->SetActive(active);
  return component;
}

}  // namespace

// Defined here, with the destructor, because the header only declares several of the pooled types,
// and a unique_ptr needs the whole type to delete its pool.
ObjectPool::ObjectPool() = default;
ObjectPool::~ObjectPool() = default;

void ObjectPool::InitObjectPool() {
  // The first figure is built at once. Of sections, for example, nine are made here, and a tenth
  // on loan at the same time is built on demand.
  meshHolderInstancePool_ = std::make_unique<ReusePool<JellyCombineInstance>>(128, 1024);
  meshInstancePool_ = std::make_unique<ReusePool<JellyCombineInstance>>(64, 128);
  blendMeshPool_ = std::make_unique<ReusePool<JellyBlendMesh>>(32, 128);
  sectionPool_ = std::make_unique<ReusePool<Section>>(9, 20);
  // The factory runs eight times during this very call, so the eye template and JellyEyesTransform
  // must be wired beforehand.
  eyePool_ = std::make_unique<ReusePool<JellyEye>>(8, 50, [this] {
    JellyEye& eye = JellyEyeTemplate.InstantiateUnder(*JellyEyesTransform);
    eye.EnsureStarted();
    return Activated(&eye, false);
  });
  // The particle hub must be reachable already, as two effects are instantiated at once.
  mergeIndicationPool_ = std::make_unique<ReusePool<ParticleEffect>>(2, 11, [] {
    return Activated(&Jellies::Particles().Instantiate(Jellies::Particles().MergeIndicationJellies), false);
  });
  doorPopupPool_ = std::make_unique<ReusePool<DoorPopup>>(3, 12, [this] {
    DoorPopup& popup = DoorPopupTemplate.Instantiate();
    Root::SetUpNow(popup);
    return &popup;
  });
  jellyControllerPool_ = std::make_unique<ReusePool<JellyController>>(100, 3000);
  nodeRenderBatchPool_ = std::make_unique<ReusePool<NodeRenderBatch>>(100, 4096);
}

Section* ObjectPool::AcquireSection() { return sectionPool_->AcquireReusable(); }
void ObjectPool::ReleaseSection(Section* section) { sectionPool_->ReleaseReusable(section); }

JellyEye* ObjectPool::AcquireJellyEye() { return Activated(eyePool_->AcquireReusable(), true); }
// The eye is switched off first, so its PrepareForReuse runs while it is inactive.
void ObjectPool::ReleaseJellyEye(JellyEye* eye) { eyePool_->ReleaseReusable(Activated(eye, false)); }

ParticleEffect* ObjectPool::AcquireMergeIndication() {
  return Activated(mergeIndicationPool_->AcquireReusable(), true);
}
void ObjectPool::ReleaseMergeIndication(ParticleEffect* effect) {
  mergeIndicationPool_->ReleaseReusable(Activated(effect, false));
}

DoorPopup* ObjectPool::AcquireDoorPopup() { return doorPopupPool_->AcquireReusable(); }
void ObjectPool::ReleaseDoorPopup(DoorPopup* popup) { doorPopupPool_->ReleaseReusable(popup); }

JellyController* ObjectPool::AcquireJellyController(std::int64_t jellyData, Vector2 position) {
  JellyController* controller = jellyControllerPool_->AcquireReusable();
  // Set on each loan, since a reused controller last served another jelly.
  controller->SetData(jellyData, position);
  return controller;
}

void ObjectPool::ReleaseJellyController(JellyController* controller) {
  jellyControllerPool_->ReleaseReusable(controller);
}

void ObjectPool::ReleaseJellyControllers(std::span<JellyController* const> controllers) {
  for (JellyController* controller : controllers) ReleaseJellyController(controller);
}

// Items made less items waiting: with 100 made and 97 waiting, 3 are on loan.
int ObjectPool::LentJellyControllerCount() const { return jellyControllerPool_->UsedCount(); }

Lent<ObjectPool::NodeRenderBatch> ObjectPool::AcquireNodeRenderBatch(JellyRenderType renderType,
                                                                     JellyRenderFlags renderFlags) {
  // The guard remembers the pool and returns the batch when destroyed, so there is no matching
  // release method.
  Lent<NodeRenderBatch> batch = Borrow(*nodeRenderBatchPool_);
  batch->RenderType = renderType;
  batch->RenderFlags = renderFlags;
  return batch;
}

}  // namespace kelmo
