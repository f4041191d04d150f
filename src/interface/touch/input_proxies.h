#pragma once

#include <array>
#include <deque>

#include "interface/touch/touch_input_system.h"

namespace kelmo {

struct Touch;

// The fingers on the touch screen.
class InputProxy final : public TouchInputSystem::InputProxy {
 public:
  explicit InputProxy(TouchInputSystem& owner);

  bool Update(bool allowNewTouches) override;
  void ReleaseAllTouches() override;
  void ReleaseTouch(TiTouch& touch) override;

 private:
  static constexpr size_t kMostTouches = 100;

  TiTouch* Press(int fingerId);
  TiTouch* Continue(const Touch& finger);

  std::array<TiTouch, kMostTouches> records_;
  std::vector<TiTouch*> touchPool_;
  std::vector<TiTouch*> touchList_;  // The fingers that are down.
  std::vector<TiTouch*> lifted_;     // They must read as released until the receivers have seen them.
};

// The two mouse buttons, each as a finger.
class MouseProxy final : public TouchInputSystem::InputProxy {
 public:
  using InputProxy::InputProxy;

  bool Update(bool allowNewTouches) override;
  void ReleaseAllTouches() override;
  void ReleaseTouch(TiTouch& touch) override;

 private:
  bool UpdateButton(TiTouch& touch, bool down);

  std::array<TiTouch, 2> buttons_;
};

// Plays scripted drags.
class FakeInputProxy final : public TouchInputSystem::InputProxy {
 public:
  using InputProxy::InputProxy;

  void AddFakeTouch(FakeTouch touch) { fakeTouches_.push_back({std::move(touch)}); }

  bool Update(bool allowNewTouches) override;
  void ReleaseAllTouches() override;
  void ReleaseTouch(TiTouch& touch) override;

 private:
  struct Playback {
    FakeTouch script;
    TiTouch* touch = nullptr;  // Null until it starts.

    bool HasFinished() const;
  };

  void Advance(Playback& playback);

  std::vector<Playback> fakeTouches_;
  std::deque<TiTouch> records_;  // Never given up, as gestures point at them. Scripted drags are few.
};

}  // namespace kelmo
