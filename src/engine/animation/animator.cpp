/*
 * Runs a state machine on top of ClipPlayer. Load adds the clips, reads the transitions and enters
 * the start state. In each animation step OnAnimate takes the first open transition, if there is
 * one, enters its target, and then lets ClipPlayer move and pose the objects. Callers steer it
 * through parameters, which exist only if a transition mentions them.
 */
#include "engine/animation/animator.h"

#include <fmt/format.h>

#include "engine/io/split.h"
#include "engine/scene/time.h"

namespace kelmo {

void Animator::Load(const ClipFile& file) {
  // The clips are borrowed, so the file must outlive this animator.
  for (const AnimationClip& clip : file.Clips()) AddClip(clip);
  firstClipLength_ = file.Clips().empty() ? 0 : file.Clips().front().length;

  const TextTable::Entry& entry = file.Table()[ClipFile::kAnimatorEntry];
  start_ = entry["start"].Text();
  fade_ = entry.Float("fade", 0);
  for (const TextTable::Field& field : entry.Fields()) {
    if (field.Key() == "start" || field.Key() == "fade") continue;
    for (const std::string& word : field.Words()) {
      // Kept in file order, which is their priority: OnAnimate takes the first that is open.
      const Transition& added = transitions_.emplace_back(ReadTransition(field, word));
      if (added.to != start_ && !entry.Find(added.to) && !file.Find(added.to)) {
        field.Fail(fmt::format("\"{}\" is neither a state nor a clip", added.to));
      }
    }
  }
  Enter(start_, 0);
}

// On the line "idle", the word "tap&calm=0>jump" leads from idle to jump when the trigger tap is
// set and calm is false. "end" waits for the clip's length to pass. The first mention of a
// parameter decides whether it is a trigger.
Animator::Transition Animator::ReadTransition(const TextTable::Field& field, std::string_view word) {
  const auto halves = Split(word, '>');
  if (halves.size() != 2) field.Fail(fmt::format("\"{}\" is not condition>state", word));
  Transition transition{field.Key(), std::string(halves[1])};
  for (const std::string_view condition : Split(halves[0], '&')) {
    if (condition == "end") {
      transition.atEnd = true;
      continue;
    }
    const auto sides = Split(condition, '=');
    const bool isTrigger = sides.size() == 1;
    const size_t index = std::ranges::find(parameters_, sides[0], &Parameter::name) - parameters_.begin();
    if (index == parameters_.size()) parameters_.push_back({std::string(sides[0]), isTrigger});
    transition.conditions.emplace_back(index, isTrigger || field.ParseFloat(sides[1]) != 0);
  }
  return transition;
}

void Animator::SetBool(std::string_view name, bool value) {
  const auto found = std::ranges::find(parameters_, name, &Parameter::name);
  if (found != parameters_.end()) found->value = value;
}

void Animator::OnEnable() { Enter(start_, 0); }

void Animator::OnDisable() {
  // If only the component was disabled, the parameters are kept; they are cleared when the object
  // itself is inactive.
  if (Object().IsActive()) return;
  for (Parameter& parameter : parameters_) parameter.value = false;
}

void Animator::OnAnimate() {
  const auto open = std::ranges::find_if(transitions_, [this](const Transition& each) { return IsOpen(each); });
  if (open != transitions_.end()) {
    for (const auto& [index, wanted] : open->conditions) {
      // Only triggers of the transition taken are used up. Others stay set, as do bools.
      if (parameters_[index].isTrigger) parameters_[index].value = false;
    }
    Enter(open->to, fade_);
  }
  // Also charged in the frame of entry, in which the new clip advances too. With a length of 1 and
  // frames of 0.25 it reaches 0 in the fourth frame, and "end" opens in the fifth.
  timeLeft_ -= Time::Delta();
  ClipPlayer::OnAnimate();
}

bool Animator::IsOpen(const Transition& transition) const {
  if (transition.from != state_ && transition.from != "any") return false;
  if (transition.atEnd && timeLeft_ > 0) return false;
  return std::ranges::all_of(transition.conditions, [this](const auto& condition) {
    return parameters_[condition.first].value == condition.second;
  });
}

void Animator::Enter(std::string_view name, float fadeSeconds) {
  state_ = name;
  const AnimationClip* clip = FindClip(name);
  // A state without a clip has no time left, so its "end" is open at the next step.
  timeLeft_ = clip ? clip->length : 0;
  if (!clip) return Stop();
  CrossFade(name, fadeSeconds);
  // CrossFade lets a clip that is already playing run on, so a state that is entered again has to
  // be rewound here.
  SetClipTime(name, 0);
  Sample();
}

}  // namespace kelmo
