#pragma once

#include <string_view>

#include "characters/character/animation/animation_player.h"

namespace kelmo {

// What the delete monster can do. Each set is the clip of its name.
struct DeleteMonsterAnimationSet final : IAnimationSet {
  static DeleteMonsterAnimationSet Load(std::string_view clipFile);

  void AddClips(ClipPlayer& animation) const override;

  AnimationSet GuiIdle;
  AnimationSet GuiActive;
  AnimationSet Fly;
  AnimationSet Bite;  // Played once.
};

// Moves the delete monster's face and wings.
class DeleteMonsterAnimationPlayer final : public AnimationPlayer {
 public:
  kelmo::DeleteMonsterAnimationSet DeleteMonsterAnimationSet;

  void Setup() override;

  void GuiIdle() { Ask(DeleteMonsterAnimationSet.GuiIdle, kSlowFade); }
  void GuiActive() { Ask(DeleteMonsterAnimationSet.GuiActive, kSlowFade); }
  void Fly() { Ask(DeleteMonsterAnimationSet.Fly, kQuickFade); }
  void Bite() { Ask(DeleteMonsterAnimationSet.Bite, kQuickFade); }
  // Bites even if it is biting already.
  void BiteAgain() { IsBite() ? ForceRestart() : Bite(); }
  bool IsBite() const { return CurrentSet() == &DeleteMonsterAnimationSet.Bite; }

 private:
  static constexpr float kSlowFade = 0.25f;
  static constexpr float kQuickFade = 0.05f;

  void Ask(const AnimationSet& set, float fade);
};

}  // namespace kelmo
