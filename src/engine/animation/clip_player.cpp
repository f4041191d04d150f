/*
 * Blends clips and writes the result to scene objects. A State is a clip being played with its
 * time and weight; a Joint is a moved object with its rest pose, shared by the states that move
 * it. OnAnimate shifts the weights, advances the playing states while collecting the events they
 * pass, samples, and only then raises those events. Sample sums the weighted changes of the states
 * in each joint's pose, and Joint::Apply writes and clears it.
 */
#include "engine/animation/clip_player.h"

#include <fmt/format.h>

#include <utility>

#include "engine/io/files.h"
#include "engine/models/models.h"
#include "engine/scene/time.h"

namespace kelmo {
namespace {

// Whether playback passes an event on its way, counting the moment it leaves but not the one it arrives at.
bool Passes(const AnimationClip& clip, float event, float from, float to) {
  // Distance to the event in the direction of travel, so playing backwards works alike. In a loop
  // it wraps: with length 2, going from 1.9 to 2.1, an event at 0.05 is 0.15 ahead and within the
  // step of 0.2.
  const float ahead = (event - from) * Sign(to - from);
  return (clip.looping ? Repeat(ahead, clip.length) : ahead) < std::abs(to - from) && (clip.looping || ahead >= 0);
}

}  // namespace

void ClipPlayer::AddClips(std::string_view file) {
  for (const AnimationClip& clip : ClipFile::Load(file).Clips()) AddClip(clip);
}

void ClipPlayer::AddClip(const AnimationClip& clip, std::string name) {
  if (FindClip(name)) return;
  State state{std::move(name), &clip};
  for (const AnimationClip::Track& track : clip.tracks) {
    // Joints run parallel to the clip's tracks, and Sample pairs them by index.
    state.joints.push_back(JointFor(track.object.empty() ? Object() : Object().Part(track.object)));
  }
  states_.push_back(std::move(state));
  // Room for every event of every clip. A step collects an event at most once per state, so
  // Advance need not allocate while playing.
  reached_.reserve(reached_.capacity() + clip.events.size());
}

const AnimationClip* ClipPlayer::FindClip(std::string_view name) const {
  const auto found = std::ranges::find(states_, name, &State::name);
  return found == states_.end() ? nullptr : found->clip;
}

size_t ClipPlayer::IndexOf(std::string_view name) const {
  const auto found = std::ranges::find(states_, name, &State::name);
  if (found == states_.end()) throw AssetError(fmt::format("\"{}\" has no clip \"{}\".", Object().Name(), name));
  return found - states_.begin();
}

size_t ClipPlayer::JointFor(SceneObject& object) {
  // One joint for each object, so its rest pose is recorded once. A second record, made while a
  // clip plays, would take a moved pose for rest. Callers get an index because the vector may
  // grow.
  const auto found = std::ranges::find_if(joints_, [&](const Joint& joint) { return joint.object == &object; });
  if (found != joints_.end()) return found - joints_.begin();
  const Model* model = object.GetInParents<Model>();
  joints_.push_back({&object, model ? model->Facing() : Vector3(1), object.LocalPosition(), object.LocalRotation(),
                     object.LocalScale(), object.IsActiveSelf()});
  return joints_.size() - 1;
}

void ClipPlayer::CrossFade(std::string_view name, float seconds) {
  // Throws for an unknown name before anything has changed.
  current_ = IndexOf(name);
  fadeSeconds_ = seconds;
  State& state = states_[current_];
  if (state.status != Status::Playing) state.time = 0;
  state.status = Status::Playing;
  // Without a fade the new clip takes all the weight now, which also stops the others.
  if (seconds <= 0) Fade(1);
}

void ClipPlayer::Stop() {
  for (State& state : states_) {
    state.status = Status::Stopped;
    state.weight = 0;
  }
}

bool ClipPlayer::IsPlaying() const {
  return std::ranges::any_of(states_, [](const State& state) { return state.status == Status::Playing; });
}

// The current clip gains weight and the others lose it in proportion, so a fade may break into another.
void ClipPlayer::Fade(float amount) {
  State& current = states_[current_];
  const float weight = std::min(current.weight + amount, 1.f);
  // Scales the others to fill what is left. With the current clip at 0.2, another at 0.8 and an
  // amount of 0.3, the new weight is 0.5, kept is 0.5 / 0.8 = 0.625, and the other falls to 0.5. A
  // current weight of 1 gives kept 0 without dividing.
  const float kept = weight < 1 ? (1 - weight) / (1 - current.weight) : 0;
  for (State& state : states_) {
    state.weight = &state == &current ? weight : state.weight * kept;
    if (state.weight == 0 && &state != &current) state.status = Status::Stopped;
  }
}

void ClipPlayer::Advance(State& state) {
  const AnimationClip& clip = *state.clip;
  const float to = state.time + Time::Delta() * state.speed;
  for (const AnimationEvent& event : clip.events) {
    // Tested against the time before clamping, so an event at the very end of a clip is passed
    // when playback overshoots it.
    if (Passes(clip, event.time, state.time, to)) reached_.push_back(&event);
  }
  state.time = clip.looping ? Repeat(to, clip.length) : std::clamp(to, 0.f, clip.length);
  // A held clip keeps its weight, so its last pose still counts while other clips play.
  if (!clip.looping && state.time != to) state.status = Status::Held;
}

void ClipPlayer::OnAnimate() {
  if (!IsPlaying()) return;
  Fade(fadeSeconds_ > 0 ? Time::Delta() / fadeSeconds_ : 1);
  reached_.clear();
  for (State& state : states_) {
    if (state.status == Status::Playing) Advance(state);
  }
  // Before the events are raised, so that handlers find the objects in their new pose.
  Sample();
  // By index: a handler may add clips.
  for (size_t i = 0; i < reached_.size(); ++i) EventReached(*reached_[i]);  // NOLINT(modernize-loop-convert)
}

void ClipPlayer::Sample() {
  for (const State& state : states_) {
    // Weights may add up to less than 1, as when a first clip fades in. The rest pose makes up the
    // remainder, since poses hold changes from rest.
    if (state.weight == 0) continue;
    const float progress = state.clip->Progress(state.time);
    for (size_t i = 0; i < state.joints.size(); ++i) {
      const AnimationClip::Track& track = state.clip->tracks[i];
      Joint& joint = joints_[state.joints[i]];
      joint.pose.Add(track.channel, track.Evaluate(progress), state.weight);
      joint.keyed.set(static_cast<size_t>(track.channel));
      if (track.channel == Channel::Show) joint.showWeight += state.weight;
    }
  }
  for (Joint& joint : joints_) {
    // Objects that are gone are skipped. Joints without a key are applied too, as they may have to
    // return to rest.
    if (joint.object) joint.Apply();
  }
}

// What the last pose moved and this one does not is written once more, which puts it back to rest.
void ClipPlayer::Joint::Apply() {
  const Channels written = keyed | keyedBefore;
  const auto writes = [&](auto... channels) { return (written[static_cast<size_t>(channels)] || ...); };
  using enum Channel;

  if (writes(X, Y, Z)) object->SetLocalPosition(restPosition + pose.Offset() * facing);
  if (writes(Pitch, Yaw, Turn)) object->SetLocalRotation(restRotation * Euler(pose.Angles() * facing));
  if (writes(Scale, ScaleX, ScaleY, Squash)) object->SetLocalScale(restScale * pose.Scale());
  if (writes(Alpha)) {
    object->ForEachInChildren<MeshRenderer>([&](MeshRenderer& renderer) {
      if (renderer.SharedMaterial()) renderer.OwnMaterial().SetFloat("_Alpha", pose[Alpha]);
    });
  }
  if (writes(Show)) {
    // Show rests at 1 in a Pose, but an object may be inactive at rest, so the weight that no clip
    // keyed counts for the object's own rest state. Inactive at rest and shown with weight 0.3, it
    // gets 0.3 and stays hidden; above 0.5 it appears.
    pose.Add(Show, restActive ? 1 : 0, 1 - showWeight);
    object->SetActive(pose.Shown());
  }

  pose = {};
  showWeight = 0;
  // The next Sample starts from an empty pose, but remembers which channels were written now.
  keyedBefore = std::exchange(keyed, {});
}

}  // namespace kelmo
