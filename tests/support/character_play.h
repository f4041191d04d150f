#pragma once

#include <set>

#include "support/world_play.h"

namespace kelmo {

// Steers one character through a course by the on-screen controls, and keeps a record of its run.
class CharacterPlay : public WorldPlay {
 protected:
  // Builds a course far from the other two, and selects the character that stands in it. The bottom row is the top
  // of the ground, which ' ' leaves as it is.
  //
  //   P M Q  Pimbo, Mirlo or Qwill   #  brick   ~  water   s  sticky   b B  bouncy, super   < >  conveyors
  //   d  dance   t  transport   c  crumbling   m  magic   H  ladder
  void Course(std::initializer_list<std::string_view> rows);

  JCharacterController& Hero() const { return Character(hero_); }
  // Measured from the course's left edge and from the ground.
  Vector2 Where() const { return Hero().Position() - Vector2(originX, 0); }
  bool IsFilled(float x, float y) const { return At(originX + x, y).has_value(); }

  // "Left", "Right" or "Ability". Each has a finger of its own.
  void Press(std::string_view control);
  void Release(std::string_view control);
  void Hold(std::string_view control, float seconds);

  void Run(float seconds);
  // Fails the test if that does not happen in time.
  void RunUntil(const std::function<bool()>& done, float seconds = 8);
  void RunUntil(CharacterState state);
  void WalkRightTo(float x);

  float originX = 100;
  std::set<CharacterState> statesSeen;
  float peak = 0;

 private:
  int hero_ = 0;
};

}  // namespace kelmo
