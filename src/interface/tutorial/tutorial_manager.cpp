/*
 * Walks the tutorial through its states in enum order. Each tick asks whether the current step is
 * over, by time or by what the player did, and SetState then does the new step's entry work and
 * restarts its clock. Calls from outside may note an interaction or set a state directly, and they
 * share the same state and times. The whole has a time limit of its own, which leads to Final from
 * any step.
 */
#include "interface/tutorial/tutorial_manager.h"

#include "characters/character/jcharacter_controller.h"
#include "characters/character/jcharacter_manager.h"
#include "engine/scene/time.h"
#include "framework/persistence/game_state.h"
#include "interface/gui/gui_manager.h"
#include "interface/touch/touch_input_system.h"
#include "interface/world_input/world_input_manager.h"
#include "world/jellies.h"
#include "world/jelly/jelly_manager.h"

namespace kelmo {
namespace {

constexpr float INITIAL_DELAY = 2;
constexpr float POST_INTERACTION_DELAY = 3;
constexpr float PREFINAL_DELAY = 10;
constexpr float FINAL_DELAY = 2;
// With no help from the player the timed steps last 2 + 20 + 20 + 10 + 2 = 54 seconds, so going
// straight through, this limit is met only if JellyAuto takes about 66 more.
constexpr float MAX_TUTORIAL_DURATION = 120;
constexpr float MAX_STATE_DURATION = 20;
constexpr float CHARACTER_GREET_TIME = 2;
constexpr float kPauseAfterDrags = 0.5f;

bool HasDurationPassedSinceTime(float time, float duration) { return Time::Now() - time >= duration; }

// Each of the last three steps brings back what the ones before it would have, as they may have been skipped.
void ShowInterfaceUpTo(TutorialState state) {
  constexpr bool kAnimated = true;
  GUIManager& gui = Jellies::GuiManager();
  if (state >= TutorialState::Final) {
    // The photo button stays hidden while a character is being steered, even at the end.
    gui.HidePhotoButton(Jellies::InputManager().Mode() == WorldInputMode::CharacterControl, kAnimated);
    gui.HideHomeButton(false, kAnimated);
  }
  if (state >= TutorialState::PreFinal) gui.HideLeftSideToolbar(false, kAnimated);
  gui.HideZoomButton(false, kAnimated);
  gui.HideCharacterBar(false, kAnimated);
}

}  // namespace

void TutorialManager::Tick() {
  UpdateState();
  if (state_ != TutorialState::CharacterStart || hasGreeted_) return;
  // DropCharacter says hello on entry, and this is a second hello two seconds later. The flag is
  // set even when there is no character, so it is tried once.
  hasGreeted_ = HasDurationPassedSinceTime(lastStateChangeTime_, CHARACTER_GREET_TIME);
  if (hasGreeted_ && DropDownCharacter()) DropDownCharacter()->SayHello();
}

void TutorialManager::SetState(TutorialState state) {
  if (state == state_) return;
  // Enter runs while state_ still holds the old step. Clearing interactTime_ afterwards keeps an
  // interaction in one step from ending the next.
  Enter(state);
  lastStateChangeTime_ = Time::Now();
  interactTime_.reset();
  state_ = state;
}

void TutorialManager::UpdateState() {
  if (state_ == TutorialState::None) {
    if (!GameState::ShouldShowTutorial()) return;
    SetState(TutorialState::Initial);
    GameState::SetHasShownTutorial();  // At once: a player who leaves half way is not made to see it again.
  } else if (HasDurationPassedSinceTime(tutorialStartedTime_, MAX_TUTORIAL_DURATION)) {
    // Past the limit this runs on every tick, and once the state is Final, SetState returns at its
    // first line.
    SetState(TutorialState::Final);
  } else if (IsStepOver()) {
    SetState(static_cast<TutorialState>(static_cast<int>(state_) + 1));
  }
}

bool TutorialManager::IsStepOver() const {
  const auto hasLasted = [this](float duration) { return HasDurationPassedSinceTime(lastStateChangeTime_, duration); };
  switch (state_) {
    case TutorialState::Initial:
      return hasLasted(INITIAL_DELAY);
    case TutorialState::JellyAuto:
      return hasLasted(jellyAutoDuration_);
    case TutorialState::Jelly:
    case TutorialState::CharacterStart:
      // A jelly moved 5 seconds into the step ends it at 8, and one moved at 19 does not hold it
      // past 20.
      return hasLasted(MAX_STATE_DURATION) ||
             (interactTime_ && HasDurationPassedSinceTime(*interactTime_, POST_INTERACTION_DELAY));
    case TutorialState::CharacterPostInteract:
      return hasLasted(PREFINAL_DELAY);
    case TutorialState::PreFinal:
      return hasLasted(FINAL_DELAY);
    default:
      // Final never counts as over, which keeps UpdateState from stepping past the last enum
      // value.
      return false;
  }
}

void TutorialManager::NoteInteraction(TutorialState awaitedIn) {
  // Only the first interaction sets the time, so playing on does not put off the end of the step.
  if (state_ == awaitedIn && !interactTime_) interactTime_ = Time::Now();
}

void TutorialManager::Enter(TutorialState state) {
  switch (state) {
    case TutorialState::None:
      break;
    case TutorialState::Initial:
      Begin();
      break;
    case TutorialState::JellyAuto:
      PlayJellyDrags();
      break;
    case TutorialState::Jelly:
      TouchInputSystem::system->ExitFakeTouchMode();
      break;
    case TutorialState::CharacterStart:
      DropCharacter();
      break;
    case TutorialState::Final:
      // The time limit or AbortTutorial can lead here before Jelly has ended the fake touch mode.
      TouchInputSystem::system->ExitFakeTouchMode();
      [[fallthrough]];
    case TutorialState::CharacterPostInteract:
    case TutorialState::PreFinal:
      ShowInterfaceUpTo(state);
      break;
  }
}

void TutorialManager::Begin() {
  TouchInputSystem::system->EnterFakeTouchMode();
  tutorialStartedTime_ = Time::Now();
  for (const auto hide : {&GUIManager::HideHomeButton, &GUIManager::HidePhotoButton, &GUIManager::HideLeftSideToolbar,
                          &GUIManager::HideCharacterBar, &GUIManager::HideZoomButton})
    (Jellies::GuiManager().*hide)(/*hide=*/true, /*animated=*/false);
}

void TutorialManager::PlayJellyDrags() {
  for (const JellyDrag& drag : JellyDrags) {
    // The drags are all added at once, so the longest sets the length: 2 and 3 seconds give 3.5
    // with the pause.
    jellyAutoDuration_ = std::max(jellyAutoDuration_, drag.TotalDuration());
    TouchInputSystem::system->AddFakeTouch(drag.CreateFakeTouch());
  }
  jellyAutoDuration_ += kPauseAfterDrags;
}

void TutorialManager::DropCharacter() const {
  JCharacterController* character = DropDownCharacter();
  if (!character) return;
  const Vector2 underfoot = character->Position() - Vector2(0, 0.5f);
  Jellies::JellyManager().RemoveJellyAtPosition(underfoot, JellyAnimationFlag::NONE, /*playSound=*/true);
  character->SayHello();
}

JCharacterController* TutorialManager::DropDownCharacter() const {
  return Jellies::CharacterManager().GetCharacterController(DropDownCharacterId);
}

}  // namespace kelmo
