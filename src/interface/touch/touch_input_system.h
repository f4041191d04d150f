#pragma once

#include <memory>
#include <vector>

#include "framework/lifecycle/master_behaviour.h"
#include "interface/touch/fake_touch.h"
#include "interface/touch/touch_receiver.h"

namespace kelmo {

class FakeInputProxy;

// Reads the touches once a frame and offers them to the receivers, highest priority first. Every scene root has one.
class TouchInputSystem : public SubComponent {
 public:
  using TouchCondition = kelmo::TouchCondition;

  // A source of touches. It owns its records, and they stay at their addresses for as long as it lives.
  class InputProxy {
   public:
    explicit InputProxy(TouchInputSystem& owner) : system_(owner) {}
    InputProxy(const InputProxy&) = delete;
    InputProxy& operator=(const InputProxy&) = delete;
    virtual ~InputProxy() = default;

    // Submits this frame's records, and says whether the receivers need to see them.
    virtual bool Update(bool allowNewTouches) = 0;
    // Both cancel and forget. A record of some other source is left alone.
    virtual void ReleaseAllTouches() = 0;
    virtual void ReleaseTouch(TiTouch& touch) = 0;

   protected:
    void Submit(TiTouch& touch) { system_.SubmitTouch(touch); }

   private:
    TouchInputSystem& system_;
  };

  // The current scene's; null between scenes.
  static inline TouchInputSystem* system = nullptr;

  bool ForceTouchMode = false;  // Reads fingers even on a desktop.
  bool running = false;

  TouchInputSystem();
  TouchInputSystem(const TouchInputSystem&) = delete;
  TouchInputSystem& operator=(const TouchInputSystem&) = delete;
  ~TouchInputSystem() override;

  void Init() override;
  void Setup() override;
  void Tick() override;

  void AddReceiver(TouchReceiver& receiver);
  void RemoveReceiver(TouchReceiver& receiver);
  void SortReceivers();

  bool IsRunning() const { return running && !paused_; }
  void Deactivate();
  void Reactivate() { running = true; }
  // A resume undoes only the pause: whoever else has stopped touch still has to start it.
  void SetPaused(bool pause);

  // Cancels every touch. The next frame takes no new ones.
  void ReleaseAll();
  void ReleaseTouch(TiTouch& touch);

  // Between these two, only scripted touches are read. Each takes effect a frame later.
  void EnterFakeTouchMode();
  void ExitFakeTouchMode();
  void AddFakeTouch(FakeTouch touch);

  // Both count only touches that are being held: not new ones, nor ones that have ended.
  bool HasTouches() const { return AnyTouch() != nullptr; }
  const TiTouch* AnyTouch() const;

  // The first touch that the receiver accepts and, unless `useUsedTouches`, nobody else has claimed.
  static TiTouch* FilterTouch(TouchList touches, const TouchReceiver& receiver, bool useUsedTouches) {
    return FilterTouch(touches, receiver, nullptr, std::nullopt, useUsedTouches);
  }
  static TiTouch* FilterTouch(TouchList touches, const TouchReceiver& receiver, TiTouchState state,
                              bool useUsedTouches) {
    return FilterTouch(touches, receiver, nullptr, state, useUsedTouches);
  }
  static TiTouch* FilterTouch(TouchList touches, const TouchReceiver& receiver, const TiTouch* ignoreTouch,
                              std::optional<TiTouchState> state, bool useUsedTouches);
  // Claims every unclaimed touch in that state that the receiver accepts.
  static void EatAdditionalTouches(TouchList touches, const TouchReceiver& receiver, TiTouchState state);

 private:
  void SubmitTouch(TiTouch& touch);
  void RunNormalPass();
  void RunReleasePass();
  Routine SwitchTo(InputProxy* proxy);

  std::unique_ptr<InputProxy> deviceProxy_;
  std::unique_ptr<FakeInputProxy> fakeInputProxy_;
  InputProxy* proxy_ = nullptr;  // One of the two, once set up.
  std::vector<TiTouch*> activeTouches_;
  std::vector<TouchReceiver*> receivers_;
  bool releaseUpdate_ = false;
  bool paused_ = false;
};

}  // namespace kelmo
