#pragma once

#include "framework/lifecycle/master_behaviour.h"

namespace kelmo {

enum class TutorialState { None, Initial, JellyAuto, Jelly, CharacterStart, CharacterPostInteract, PreFinal, Final };

// Guides a new player through her first world.
class TutorialManager final : public SubComponent {
 public:
  TutorialState State() const { return state_; }
  void SetState(TutorialState state) { state_ = state; }
  void AbortTutorial() { SetState(TutorialState::Final); }

  bool IsInTutorial() const { return state_ != TutorialState::None && state_ != TutorialState::Final; }
  bool AllowsCameraPan() const {
    return state_ == TutorialState::None || state_ >= TutorialState::CharacterPostInteract;
  }

  // The player has done what a step was waiting for.
  void SetInteractedWithJelly() { hasInteractedWithJelly_ |= state_ == TutorialState::Jelly; }
  void SetInteractedWithCharacter() { hasInteractedWithCharacter_ |= state_ == TutorialState::CharacterStart; }
  void SetInteractedWithScroll() {
    if (state_ == TutorialState::CharacterPostInteract) SetState(TutorialState::PreFinal);
  }

 private:
  TutorialState state_ = TutorialState::None;
  bool hasInteractedWithJelly_ = false;
  bool hasInteractedWithCharacter_ = false;
};

}  // namespace kelmo
