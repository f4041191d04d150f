/*
 * Turns fingers, mouse buttons and scripted drags into touch records for the touch system. Each
 * Update brings its records' state and position up to date, hands them over with Submit and
 * reports whether there was activity. The records belong to the proxies, while the finger lists
 * and the scripts hold plain pointers to them, so a record must keep its address while in use.
 */
#include "interface/touch/input_proxies.h"

#include <algorithm>

#include "engine/graphics/screen.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"

namespace kelmo {

InputProxy::InputProxy(TouchInputSystem& owner) : TouchInputSystem::InputProxy(owner) {
  for (auto* list : {&touchPool_, &touchList_, &lifted_}) list->reserve(kMostTouches);
  // From here on, each record is in just one of the three lists between calls: free, in use or
  // lifted.
  for (TiTouch& record : records_) touchPool_.push_back(&record);
}

bool InputProxy::Update(bool allowNewTouches) {
  // Lifted records become free only now, one update later, so a new finger cannot take over a
  // record in the frame that submits its release.
  touchPool_.insert(touchPool_.end(), lifted_.begin(), lifted_.end());
  lifted_.clear();

  bool submitted = false;
  for (const Touch& finger : Input::Touches()) {
    const bool began = finger.phase == TouchPhase::Began;
    // Holds back new fingers only; those already down go on to their release.
    if (began && !allowNewTouches) continue;
    TiTouch* touch = began ? Press(finger.fingerId) : Continue(finger);
    if (!touch) continue;
    touch->Position = finger.position;
    Submit(*touch);
    submitted = true;
  }
  return submitted;
}

TiTouch* InputProxy::Press(int fingerId) {
  // A finger that lifted while touch was stopped has left its record behind.
  if (const auto stale = std::ranges::find(touchList_, fingerId, &TiTouch::Index); stale != touchList_.end())
    ReleaseTouch(**stale);
  // Checked after the release above, which may just have freed a record. A finger that gets none
  // is left out.
  if (touchPool_.empty()) return nullptr;

  TiTouch* touch = touchList_.emplace_back(touchPool_.back());
  touchPool_.pop_back();
  touch->Index = fingerId;
  touch->Begin();
  return touch;
}

TiTouch* InputProxy::Continue(const Touch& finger) {
  const auto found = std::ranges::find(touchList_, finger.fingerId, &TiTouch::Index);
  // A finger that was turned away at its start, or cancelled since, has no record and is ignored
  // until it begins again.
  if (found == touchList_.end()) return nullptr;

  TiTouch* touch = *found;
  touch->State = finger.IsOver() ? TiTouchState::Release : TiTouchState::Hold;
  if (finger.IsOver()) {
    touchList_.erase(found);
    lifted_.push_back(touch);
  }
  return touch;
}

void InputProxy::ReleaseAllTouches() {
  while (!touchList_.empty()) ReleaseTouch(*touchList_.back());
}

void InputProxy::ReleaseTouch(TiTouch& touch) {
  // A touch that is not in use here is left alone; otherwise its record could enter the pool
  // twice.
  if (std::erase(touchList_, &touch) == 0) return;
  touch.Cancel();
  touchPool_.push_back(&touch);
}

bool MouseProxy::Update(bool /*allowNewTouches*/) {
  // Both buttons are updated before the ||, which would skip the second while the first reports
  // activity.
  const bool primary = UpdateButton(buttons_[0], Input::MouseButton(0));
  const bool secondary = UpdateButton(buttons_[1], Input::MouseButton(1));
  return primary || secondary;
}

bool MouseProxy::UpdateButton(TiTouch& touch, bool down) {
  // Kept so that a release is submitted once: going from Hold to Release still counts, but staying
  // at Release does not.
  const TiTouchState before = touch.State;
  if (!down)
    touch.State = TiTouchState::Release;
  else if (touch.IsReleased())
    touch.Begin();
  else if (touch.IsPressed())
    touch.State = TiTouchState::Hold;
  // Left alone on release, which is therefore submitted at the last position held.
  if (down) touch.Position = glm::clamp(Input::MousePosition(), Vector2(0), Screen::Size());

  // An idle button is nobody's business, and would be complained about whenever touch is stopped.
  const bool alive = before == TiTouchState::Press || before == TiTouchState::Hold || touch.IsPressed();
  if (alive) Submit(touch);
  return touch.State != before || touch.IsHold();
}

void MouseProxy::ReleaseAllTouches() {
  for (TiTouch& button : buttons_) button.Cancel();
}

void MouseProxy::ReleaseTouch(TiTouch& touch) {
  for (TiTouch& button : buttons_)
    if (&button == &touch) button.Cancel();
}

bool FakeInputProxy::Playback::HasFinished() const {
  return Time::Now() > script.EndTime() || (touch && touch->IsCanceled());
}

bool FakeInputProxy::Update(bool /*allowNewTouches*/) {
  bool submitted = false;
  for (Playback& playback : fakeTouches_) {
    Advance(playback);
    if (!playback.touch) continue;
    if (!playback.touch->IsCanceled()) Submit(*playback.touch);
    submitted = true;
  }
  // Follows the loop so that a script's release is submitted before its playback is dropped.
  std::erase_if(fakeTouches_, [](const Playback& playback) { return playback.HasFinished(); });
  return submitted;
}

void FakeInputProxy::Advance(Playback& playback) {
  auto& [script, touch] = playback;
  const float now = Time::Now();
  if (touch) {
    if (touch->IsCanceled()) return;
    touch->State = playback.HasFinished() ? TiTouchState::Release : TiTouchState::Hold;
  } else {
    if (now <= script.startTime || playback.HasFinished()) return;
    // One that starts late hurries, so as to end on time.
    script.duration = script.EndTime() - now;
    // Moved only after the duration is worked out, as EndTime() needs the old start. With start 2,
    // duration 1 and now 2.25, the duration becomes 0.75 and the end stays at 3.
    script.startTime = now;
    // The address is kept, so records_ must not move its elements as it grows.
    touch = &records_.emplace_back();
    touch->Begin();
  }
  touch->Position = script.PositionAtTime(now);
}

void FakeInputProxy::ReleaseAllTouches() {
  // Scripts that have not started have no record, and must be gone before the loop below follows
  // the pointers.
  std::erase_if(fakeTouches_, [](const Playback& playback) { return !playback.touch; });
  for (Playback& playback : fakeTouches_) playback.touch->Cancel();
}

void FakeInputProxy::ReleaseTouch(TiTouch& touch) {
  if (std::erase_if(fakeTouches_, [&](const Playback& playback) { return playback.touch == &touch; })) touch.Cancel();
}

}  // namespace kelmo
