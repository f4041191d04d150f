/*
 * Each driver runs the component's own hook and then the same phase of its sub-components, in the
 * order they were adopted. Initialising registers the component with Root, and OnDestroy undoes
 * that.
 */
#include "framework/lifecycle/master_behaviour.h"

#include "framework/lifecycle/root.h"

namespace kelmo {

SceneObject& SubComponent::Object() const { return master_->Object(); }

void MasterBehaviour::_Init() {
  if (!BeginInit()) return;
  // Queued before Init, so components initialised inside it come later in every pass.
  Root::AddMaster(*this);
  Init();
}

void MasterBehaviour::_Setup() {
  Setup();
  RunSubComponents(&SubComponent::Setup);
  PostSetup();
}

void MasterBehaviour::_LateSetup() {
  LateSetup();
  RunSubComponents(&SubComponent::LateSetup);
}

void MasterBehaviour::_Tick() {
  Tick();
  RunSubComponents(&SubComponent::Tick);
}

void MasterBehaviour::_LateTick() {
  LateTick();
  RunSubComponents(&SubComponent::LateTick);
}

void MasterBehaviour::OnDestroy() {
  if (!initGuard_) return;
  Root::RemoveMaster(*this);
  Destroy();
  RunSubComponents(&SubComponent::Destroy);
}

void MasterBehaviour::Adopt(SubComponent& sub) {
  sub.master_ = this;
  sub.Init();
  // Listed after its Init, so sub-components added in there run ahead of it.
  components_.push_back(&sub);
}

void MasterBehaviour::RunSubComponents(void (SubComponent::*phase)()) {
  // By index: a sub-component may add another.
  for (size_t i = 0; i < components_.size(); ++i) (components_[i]->*phase)();
}

}  // namespace kelmo
