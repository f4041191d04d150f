/*
 * Forwards named events of the playing clips to the character's controller. On waking it
 * subscribes to the ClipPlayer on its own object; after that, each event's name decides between a
 * sound cue and a direct call. Sounds are only requested here, and CharacterSounds plays them when
 * its Play next takes the cues. A name that matches nothing has no effect.
 */
#include "characters/character/animation/character_animation_events.h"

#include "characters/character/jcharacter_controller.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/clip_player.h"

namespace kelmo {
namespace {

// Both feet share one cue, so the sound does not depend on which foot came down.
constexpr std::pair<std::string_view, CharacterSounds::Cue> kCues[] = {
    {"OnLeftFootStep", CharacterSounds::Footstep},           {"OnRightFootStep", CharacterSounds::Footstep},
    {"OnClimbingHandGrab", CharacterSounds::HandGrab},       {"OnClimbObjectFoot", CharacterSounds::ClimbObjectFoot},
    {"OnClimbObjectHand", CharacterSounds::ClimbObjectHand}, {"OnArmFlapping", CharacterSounds::ArmFlap},
    {"OnStartGreeting", CharacterSounds::Greeting},          {"OnOpenMouth", CharacterSounds::OpenMouth},
};

}  // namespace

void CharacterAnimationEvents::OnWake() {
  Object().Get<ClipPlayer>()->EventReached.Subscribe(*this, [this](const AnimationEvent& event) { OnEvent(event); });
}

// "OnJump" and "OnSwimStrokeBubbles" are marks for the animator; the controller knows those moments itself.
void CharacterAnimationEvents::OnEvent(const AnimationEvent& event) const {
  for (const auto& [name, cue] : kCues) {
    if (event.name == name) characterController_.Sounds.Request(cue);
  }
  if (event.name == "OnStickySplash") characterController_.PlayStickySplash();
  if (event.name == "OnSkipWalkJump") characterController_.SetSkipWalkLanded(false);
  if (event.name == "OnSkipWalkLand") characterController_.SetSkipWalkLanded(true);
}

}  // namespace kelmo
