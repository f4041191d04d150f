#pragma once

#include <bitset>

#include "engine/animation/animation_clip.h"
#include "engine/scene/event.h"
#include "engine/scene/scene_object.h"

namespace kelmo {

class MeshRenderer;

// Plays clips on its object and those below it, between the tick and the late tick. While no clip plays it writes
// nothing: the last pose stays, and code may move the parts. A clip name that it lacks throws an AssetError.
class ClipPlayer : public Component {
 public:
  // An object's rest pose is the one it has when a clip that moves it is first added.
  void AddClips(std::string_view file);

  // The clip is borrowed. A name that is taken already keeps its clip.
  void AddClip(const AnimationClip& clip) { AddClip(clip, clip.name); }
  void AddClip(const AnimationClip& clip, std::string name);
  const AnimationClip* FindClip(std::string_view name) const;

  // Both stop the other clips. A clip that is playing already goes on; any other starts from its beginning.
  void Play(std::string_view name) { CrossFade(name, 0); }
  void CrossFade(std::string_view name, float seconds);
  void Stop();

  // A clip that is played once has stopped playing when it reaches its end.
  bool IsPlaying() const;
  bool IsPlaying(std::string_view name) const { return states_[IndexOf(name)].status == Status::Playing; }

  float ClipTime(std::string_view name) const { return states_[IndexOf(name)].time; }
  void SetClipTime(std::string_view name, float seconds) { states_[IndexOf(name)].time = seconds; }
  void SetSpeed(std::string_view name, float speed) { states_[IndexOf(name)].speed = speed; }  // May be negative.

  // Poses the objects now rather than at the next animation step.
  void Sample();

  // Also raised for a clip that is fading or runs backwards.
  Event<const AnimationEvent&> EventReached;

 protected:
  void OnAnimate() override;

 private:
  enum class Status { Stopped, Playing, Held };
  using Channels = std::bitset<kChannelCount>;

  struct State {
    std::string name;
    const AnimationClip* clip;
    std::vector<size_t> joints;  // One for each track.
    Status status = Status::Stopped;
    float time = 0;
    float speed = 1;
    float weight = 0;
  };

  struct Joint {
    void Apply();

    Handle<SceneObject> object;
    Vector3 facing;
    Vector3 restPosition;
    Quaternion restRotation;
    Vector3 restScale;
    bool restActive;
    Pose pose;
    float showWeight = 0;
    Channels keyed;
    Channels keyedBefore;
  };

  size_t IndexOf(std::string_view name) const;
  size_t JointFor(SceneObject& object);
  void Fade(float amount);
  void Advance(State& state);

  std::vector<State> states_;
  std::vector<Joint> joints_;
  std::vector<const AnimationEvent*> reached_;
  size_t current_ = 0;
  float fadeSeconds_ = 0;
};

}  // namespace kelmo
