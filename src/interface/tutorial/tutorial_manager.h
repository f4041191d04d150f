#pragma once

#include <optional>
#include <vector>

#include "characters/character/jcharacter_id.h"
#include "framework/lifecycle/master_behaviour.h"
#include "interface/gui/toolbar/jelly_item.h"

namespace kelmo {

class JCharacterController;

enum class TutorialState { None, Initial, JellyAuto, Jelly, CharacterStart, CharacterPostInteract, PreFinal, Final };

// Guides a new player through her first world, without a word: jellies move by themselves, she moves one, a character
// drops in to say hello, and the interface comes back piece by piece. No step waits for her for ever.
class TutorialManager final : public SubComponent {
 public:
  // Wired by the scene's builder.
  JCharacterId DropDownCharacterId = JCharacterId::MIRLO;
  std::vector<JellyDrag> JellyDrags;

  void Tick() override;

  TutorialState State() const { return state_; }
  void SetState(TutorialState state);
  void AbortTutorial() { SetState(TutorialState::Final); }
  bool IsInTutorial() const { return state_ != TutorialState::None && state_ != TutorialState::Final; }
  bool AllowsCameraPan() const {
    return state_ == TutorialState::None || state_ >= TutorialState::CharacterPostInteract;
  }

  // The player has done something that a step may be waiting for.
  void SetInteractedWithJelly() { NoteInteraction(TutorialState::Jelly); }
  void SetInteractedWithCharacter() { NoteInteraction(TutorialState::CharacterStart); }
  void SetInteractedWithScroll() {
    if (state_ == TutorialState::CharacterPostInteract) SetState(TutorialState::PreFinal);
  }

 private:
  void UpdateState();
  bool IsStepOver() const;
  void NoteInteraction(TutorialState awaitedIn);

  void Enter(TutorialState state);
  void Begin();
  void PlayJellyDrags();
  void DropCharacter() const;
  JCharacterController* DropDownCharacter() const;

  TutorialState state_ = TutorialState::None;
  float tutorialStartedTime_ = 0;
  float lastStateChangeTime_ = 0;
  std::optional<float> interactTime_;  // When the player first did what this step waits for.
  float jellyAutoDuration_ = 0;
  bool hasGreeted_ = false;
};

}  // namespace kelmo
