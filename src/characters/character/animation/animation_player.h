#pragma once

#include <functional>
#include <vector>

#include "framework/lifecycle/master_behaviour.h"

namespace kelmo {

class ClipPlayer;
struct AnimationClip;

// The clips of one activity: a way in, main clips that are drawn by chance, and a way out.
struct AnimationSet {
  const AnimationClip* Intro = nullptr;
  bool Loop = true;  // If not, the player goes to its return set after one main clip.
  std::vector<const AnimationClip*> Mains;
  const AnimationClip* Outro = nullptr;
  bool LerpOut = true;
  bool LerpIn = true;
  bool IsSkipWalk = false;

  void AddClips(ClipPlayer& animation) const;
  bool IsMain(const AnimationClip* clip) const;
};

// All the sets of one model.
class IAnimationSet {
 public:
  virtual ~IAnimationSet() = default;
  virtual void AddClips(ClipPlayer& animation) const = 0;
};

// Leads the ClipPlayer below its owner from set to set. Sets and clips are told apart by their addresses.
class AnimationPlayer : public SubComponent {
 public:
  void Setup() override;
  void Tick() override;

  // The set starts at a later Tick, once the current set's outro is over. Asking for the current set brings it back
  // from its outro, and leaves an earlier request queued.
  void QueNextSet(const AnimationSet& animationSet, bool skipOutro, bool skipIntro);
  // Starts the queued set now, or else starts the current one over, fading from the pose that it has.
  void ForcePlay();
  // Enters the current set again; a clip that is playing already just goes on.
  void ForceRestart();

  float AnimationSpeed() const { return animationSpeed_; }
  void SetAnimationSpeed(float speed);
  float GetAnimationTime() const;
  void SetAnimationTime(float animationTime);

  const AnimationSet* CurrentSet() const { return currentSet_; }
  const AnimationClip* CurrentClip() const { return currentClip_; }
  // One cross-fade before its end. A clip that runs backwards is always done.
  bool IsCurrentClipDone() const;
  bool IsPlayingOutro() const;

  // Either may replace or clear itself while it runs.
  std::function<void()> StartedPlayingMain;
  std::function<void()> StartedPlayingNewClip;

 protected:
  const AnimationSet* NextSet() const { return nextSet_; }

  const IAnimationSet* animationSets_ = nullptr;  // Given before Setup.
  const AnimationSet* returnSet_ = nullptr;
  float lerpDuration_ = 0.12f;
  float nextAnimationStartTime_ = 0;

 private:
  void StartNextSet();
  void PlayCurrentSetMain(bool lerp);
  void PlayClip(const AnimationClip& clip, bool lerp);
  void HandOverToDuplicate();

  ClipPlayer* animation_ = nullptr;
  const AnimationSet* currentSet_ = nullptr;
  const AnimationSet* nextSet_ = nullptr;
  const AnimationClip* currentClip_ = nullptr;
  float currentClipTime_ = 0;
  float animationSpeed_ = 1;
  bool skipOutro_ = false;
  bool skipNextIntro_ = false;
};

}  // namespace kelmo
