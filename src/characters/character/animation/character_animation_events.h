#pragma once

#include "engine/scene/component.h"

namespace kelmo {

class JCharacterController;
struct AnimationEvent;

// Beside a character's ClipPlayer: passes the events of its clips on to the controller.
class CharacterAnimationEvents final : public Component {
 public:
  explicit CharacterAnimationEvents(JCharacterController& controller) : characterController_(controller) {}

 private:
  void OnWake() override;
  void OnEvent(const AnimationEvent& event) const;

  JCharacterController& characterController_;
};

}  // namespace kelmo
