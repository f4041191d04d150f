/*
 * Waking a SceneRoot makes it current and empties the lists. The set-up passes run at the end of
 * the first frame, and ticks are held back until then. New components wait in a queue that is
 * merged as the next pass begins.
 */
#include "framework/lifecycle/root.h"

namespace kelmo {

void SceneRoot::OnWake() {
  Root::SetRoot(*this);
  _Init();
}

// Does not register with Root as other components do: RunPass calls the root directly, and a place
// in the list would run it twice.
void SceneRoot::_Init() {
  if (BeginInit()) Init();
}

void SceneRoot::OnStart() { StartRoutine(SetUpAfterFirstFrame()); }

Routine SceneRoot::SetUpAfterFirstFrame() {
  co_await EndOfFrame();
  RunPass(&MasterBehaviour::_Setup);
  RunPass(&MasterBehaviour::_LateSetup);
  isGameSetup_ = true;
}

void SceneRoot::OnUpdate() {
  if (isGameSetup_) RunPass(&MasterBehaviour::_Tick);
}

void SceneRoot::OnLateUpdate() {
  if (isGameSetup_) RunPass(&MasterBehaviour::_LateTick);
}

void SceneRoot::RunPass(void (MasterBehaviour::*driver)()) {
  Root::AddNewMasters();
  (this->*driver)();
  // The list holds still during a pass: newcomers wait in the queue, and leavers leave a gap.
  for (MasterBehaviour* behaviour : Root::masterBehaviours) {
    if (behaviour) (behaviour->*driver)();
  }
}

void Root::SetUpNow(MasterBehaviour& behaviour) {
  behaviour.EnsureStarted();
  // Does nothing if starting the component has initialised it already.
  behaviour._Init();
  behaviour._Setup();
  behaviour._LateSetup();
}

void Root::SetRoot(SceneRoot& newRoot) {
  root = &newRoot;
  masterBehaviours.clear();
  newMasterBehaviours.clear();
}

void Root::AddMaster(MasterBehaviour& behaviour) {
  if (root) newMasterBehaviours.emplace_back(&behaviour);
}

void Root::AddNewMasters() {
  if (std::exchange(hasGaps, false)) std::erase(masterBehaviours, nullptr);
  masterBehaviours.insert(masterBehaviours.end(), newMasterBehaviours.begin(), newMasterBehaviours.end());
  newMasterBehaviours.clear();
}

void Root::RemoveMaster(MasterBehaviour& behaviour) {
  // No pass walks the queue, so an entry there can be erased at once.
  std::erase(newMasterBehaviours, &behaviour);
  std::ranges::replace(masterBehaviours, &behaviour, nullptr);
  hasGaps = true;
}

}  // namespace kelmo
