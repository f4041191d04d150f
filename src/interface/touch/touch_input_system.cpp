/*
 * Runs at most one pass per frame. A normal pass ticks the gestures, refills the touch list from
 * the current source and offers it in priority order; a release pass follows a cancel of all
 * touches. Claims are kept on the touch records, so an earlier receiver can shut out later ones.
 * Setup() picks the source and has to come before the first pass.
 */
#include "interface/touch/touch_input_system.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/io/log.h"
#include "interface/touch/input_proxies.h"

namespace kelmo {
namespace {

bool IsOpenTo(const TiTouch& touch, const TouchReceiver& receiver) {
  return !touch.CurrentReceiver || touch.CurrentReceiver == &receiver;
}

}  // namespace

TouchInputSystem::TouchInputSystem() : fakeInputProxy_(std::make_unique<FakeInputProxy>(*this)) {}

TouchInputSystem::~TouchInputSystem() {
  // Gestures that outlive the scene must not be left pointing at its touch records.
  for (TouchReceiver* receiver : receivers_) {
    // Cancelling a held touch goes through `system`, so this is done only while that is this
    // object, and before it is cleared.
    if (system == this) receiver->ReleaseAll();
    receiver->listedIn_ = nullptr;
  }
  if (system == this) system = nullptr;
}

void TouchInputSystem::Init() { system = this; }

void TouchInputSystem::Setup() {
  running = true;
  if (ForceTouchMode || Input::IsHandheld())
    deviceProxy_ = std::make_unique<kelmo::InputProxy>(*this);
  else
    deviceProxy_ = std::make_unique<MouseProxy>(*this);
  proxy_ = deviceProxy_.get();
}

void TouchInputSystem::Tick() {
  // Checked before IsRunning(), so the pass after Deactivate() or a pause still happens.
  if (releaseUpdate_)
    RunReleasePass();
  else if (IsRunning())
    RunNormalPass();
}

void TouchInputSystem::RunNormalPass() {
  // Ticking first wipes last frame's flags; after the input it would wipe the new ones.
  for (TouchReceiver* receiver : receivers_) receiver->Tick();
  activeTouches_.clear();
  if (!proxy_->Update(true)) return;
  for (TouchReceiver* receiver : receivers_) receiver->OnInput(activeTouches_);
}

// Gestures are not ticked, so that whatever was being dragged has a whole frame to see the cancel.
void TouchInputSystem::RunReleasePass() {
  releaseUpdate_ = false;
  activeTouches_.clear();
  for (TouchReceiver* receiver : receivers_) receiver->OnInput({});
  proxy_->Update(false);
}

void TouchInputSystem::SubmitTouch(TiTouch& touch) {
  if (IsRunning())
    activeTouches_.push_back(&touch);
  else
    Log::Warning("Touches should not be submitted while touchsystem is deactivated");
}

void TouchInputSystem::AddReceiver(TouchReceiver& receiver) {
  // A receiver already listed here is not added twice, only sorted again, which picks up a changed
  // priority.
  if (std::exchange(receiver.listedIn_, this) != this) receivers_.push_back(&receiver);
  SortReceivers();
}

void TouchInputSystem::RemoveReceiver(TouchReceiver& receiver) {
  if (std::erase(receivers_, &receiver)) receiver.listedIn_ = nullptr;
}

void TouchInputSystem::SortReceivers() {
  // Equal priorities keep their order: A 5, B 1, C 5 becomes A, C, B.
  std::ranges::stable_sort(receivers_, std::greater(), &TouchReceiver::Priority);
}

void TouchInputSystem::Deactivate() {
  running = false;
  ReleaseAll();
}

// Touches are cancelled on resume as well as on pause.
void TouchInputSystem::SetPaused(bool pause) {
  paused_ = pause;
  ReleaseAll();
}

void TouchInputSystem::ReleaseAll() {
  // The receivers let go first, then the source cancels whatever is left.
  for (TouchReceiver* receiver : receivers_) receiver->ReleaseAll();
  if (proxy_) proxy_->ReleaseAllTouches();
  releaseUpdate_ = true;
  activeTouches_.clear();
}

void TouchInputSystem::ReleaseTouch(TiTouch& touch) { proxy_->ReleaseTouch(touch); }

void TouchInputSystem::EnterFakeTouchMode() { Master().StartRoutine(SwitchTo(fakeInputProxy_.get())); }

void TouchInputSystem::ExitFakeTouchMode() { Master().StartRoutine(SwitchTo(deviceProxy_.get())); }

Routine TouchInputSystem::SwitchTo(InputProxy* proxy) {
  // The old source must cancel its touches before proxy_ changes, because releases reach only the
  // current one.
  Deactivate();
  co_await NextFrame();
  proxy_ = proxy;
  Reactivate();
}

void TouchInputSystem::AddFakeTouch(FakeTouch touch) { fakeInputProxy_->AddFakeTouch(std::move(touch)); }

const TiTouch* TouchInputSystem::AnyTouch() const {
  const auto held = std::ranges::find_if(activeTouches_, &TiTouch::IsHold);
  return held == activeTouches_.end() ? nullptr : *held;
}

TiTouch* TouchInputSystem::FilterTouch(TouchList touches, const TouchReceiver& receiver, const TiTouch* ignoreTouch,
                                       std::optional<TiTouchState> state, bool useUsedTouches) {
  for (TiTouch* touch : touches) {
    if ((state && touch->State != state) || touch == ignoreTouch) continue;
    // Accepts() runs last, so a receiver's condition is not asked about touches that others have
    // claimed, unless used ones count.
    if ((useUsedTouches || IsOpenTo(*touch, receiver)) && receiver.Accepts(*touch)) return touch;
  }
  return nullptr;
}

void TouchInputSystem::EatAdditionalTouches(TouchList touches, const TouchReceiver& receiver, TiTouchState state) {
  // Marking a touch is enough to hide it from other receivers' claims, though passthrough gestures
  // still notice it.
  for (TiTouch* touch : touches)
    if (touch->State == state && !touch->CurrentReceiver && receiver.Accepts(*touch))
      touch->CurrentReceiver = &receiver;
}

}  // namespace kelmo
