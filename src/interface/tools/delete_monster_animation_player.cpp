/*
 * Finds the monster's four clips by name in a clip file, and turns each request for a movement
 * into a queued set with its own fade time.
 */
#include "interface/tools/delete_monster_animation_player.h"

#include "engine/animation/animation_clip.h"

namespace kelmo {

DeleteMonsterAnimationSet DeleteMonsterAnimationSet::Load(std::string_view clipFile) {
  const ClipFile& clips = ClipFile::Load(clipFile);
  DeleteMonsterAnimationSet sets;
  sets.GuiIdle.Mains = {clips.Find("GuiIdle")};
  sets.GuiActive.Mains = {clips.Find("GuiActive")};
  sets.Fly.Mains = {clips.Find("Fly")};
  sets.Bite = {.Loop = false, .Mains = {clips.Find("Bite")}};
  return sets;
}

void DeleteMonsterAnimationSet::AddClips(ClipPlayer& animation) const {
  for (const AnimationSet* set : {&GuiIdle, &GuiActive, &Fly, &Bite}) set->AddClips(animation);
}

void DeleteMonsterAnimationPlayer::Setup() {
  // Both pointers lead into this object's own member, so a copy of the player made after Setup
  // would still point at the original's sets.
  animationSets_ = &DeleteMonsterAnimationSet;
  returnSet_ = &DeleteMonsterAnimationSet.GuiIdle;
  AnimationPlayer::Setup();
  GuiIdle();
}

void DeleteMonsterAnimationPlayer::Ask(const AnimationSet& set, float fade) {
  // Compared by address, so a copy of the idle set would not be recognised.
  QueNextSet(set, /*skipOutro=*/&set == returnSet_, /*skipIntro=*/false);
  lerpDuration_ = fade;
}

}  // namespace kelmo
