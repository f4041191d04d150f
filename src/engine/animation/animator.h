#pragma once

#include "engine/animation/clip_player.h"

namespace kelmo {

// A machine whose states play the clips of their names. It takes at most one step a frame, so every state is current
// for at least a frame, and it starts over whenever its object is activated. docs/content.md has the notation.
class Animator final : public ClipPlayer {
 public:
  // The clips of a file and its [animator] entry. Throws AssetError.
  void Load(std::string_view file) { Load(ClipFile::Load(file)); }
  void Load(const ClipFile& file);

  // A trigger stays set until a step uses it up. A name that no step asks for is ignored.
  void SetTrigger(std::string_view name) { SetBool(name, true); }
  void ResetTrigger(std::string_view name) { SetBool(name, false); }
  void SetBool(std::string_view name, bool value);

  const std::string& CurrentState() const { return state_; }
  bool IsInState(std::string_view name) const { return state_ == name; }

  // Enters a state at once, from the start of its clip.
  void PlayState(std::string_view name) { Enter(name, 0); }

  float FirstClipLength() const { return firstClipLength_; }

 private:
  struct Parameter {
    std::string name;
    bool isTrigger;
    bool value = false;
  };

  struct Transition {
    std::string from;
    std::string to;
    bool atEnd = false;
    std::vector<std::pair<size_t, bool>> conditions;  // A parameter, and the value that it must have.
  };

  void OnEnable() override;
  void OnDisable() override;
  void OnAnimate() override;

  Transition ReadTransition(const TextTable::Field& field, std::string_view word);
  bool IsOpen(const Transition& transition) const;
  void Enter(std::string_view name, float fadeSeconds);

  std::vector<Parameter> parameters_;
  std::vector<Transition> transitions_;
  std::string start_;
  std::string state_;
  float fade_ = 0;
  float firstClipLength_ = 0;
  float timeLeft_ = 0;
};

}  // namespace kelmo
