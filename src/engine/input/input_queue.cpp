#include "engine/input/input_queue.h"

#include <cassert>
#include <utility>

namespace kelmo {
namespace {

// The mouse's buttons are contacts like any finger, with ids that no touch screen gives.
constexpr std::array kMouseIds{1000, 1001};

InputQueue* currentQueue = nullptr;

// Applies the events that it can. One that has to wait holds back the later ones of its own finger or key only, so
// that a drumming hand cannot build up a queue.
template <class T>
void Drain(std::vector<T>& events, auto source, auto apply) {
  auto waiting = events.begin();
  for (const T& event : events) {
    const bool isHeldBack = std::ranges::find(events.begin(), waiting, event.*source, source) != waiting;
    if (isHeldBack || !apply(event)) *waiting++ = event;
  }
  events.erase(waiting, events.end());
}

}  // namespace

InputQueue::InputQueue() { currentQueue = this; }

InputQueue::~InputQueue() { currentQueue = nullptr; }

InputQueue& InputQueue::Current() {
  assert(currentQueue && "input needs a running engine");
  return *currentQueue;
}

void InputQueue::PushFinger(int fingerId, TouchPhase phase, Vector2 position) {
  pendingTouches_.push_back({fingerId, phase, position});
}

void InputQueue::PushMouseButton(int button, bool down, Vector2 position) {
  PushFinger(kMouseIds.at(button), down ? TouchPhase::Began : TouchPhase::Ended, position);
}

void InputQueue::PushMouseMove(Vector2 position) {
  for (const int id : kMouseIds) PushFinger(id, TouchPhase::Moved, position);
}

void InputQueue::PushKey(Key key, bool down) { pendingKeys_.push_back({key, down}); }

void InputQueue::CancelAll() {
  pendingTouches_.clear();
  for (const auto& [touch, isCovered] : contacts_) {
    if (!touch.IsOver()) PushFinger(touch.fingerId, TouchPhase::Canceled, touch.position);
  }
  // Dropped, not released: the back key acts on release.
  pendingKeys_.clear();
  game.held = covered.held = {};
}

void InputQueue::BeginFrame() {
  std::erase_if(contacts_, [](const Contact& contact) { return contact.touch.IsOver(); });
  for (Contact& contact : contacts_) contact.touch.phase = TouchPhase::Stationary;
  for (Side* side : {&game, &covered}) {
    side->touches.clear();
    side->pointers.clear();
    side->down = side->up = {};
  }
  mouseButtons = {};
  wheel = std::exchange(pendingWheel_, 0);

  Drain(pendingTouches_, &Touch::fingerId, [this](const Touch& event) { return Apply(event); });
  Drain(pendingKeys_, &KeyChange::key, [this](const KeyChange& change) { return Apply(change); });
  for (const Contact& contact : contacts_) Publish(contact);
}

bool InputQueue::Apply(const Touch& event) {
  const auto contact = std::ranges::find(contacts_, event.fingerId, [](const Contact& c) { return c.touch.fingerId; });
  if (contact == contacts_.end()) {
    if (event.phase == TouchPhase::Began) contacts_.push_back({event, cover && cover->TakesPress(event.position)});
    if (event.fingerId == kMouseIds[0]) mousePosition = event.position;
    return true;
  }

  Touch& touch = contact->touch;
  // A press is seen where it landed, and a finger that has lifted is seen to lift before it lands again.
  if (touch.phase == TouchPhase::Began || touch.IsOver()) return event.phase == TouchPhase::Moved && touch.IsOver();
  // A quick flick must be seen to move before it lifts, or it would count as a tap.
  if (event.IsOver() && touch.phase == TouchPhase::Moved) return false;
  if (event.IsOver() || event.position != touch.position) {
    touch = {event.fingerId, event.IsOver() ? event.phase : TouchPhase::Moved, event.position};
  }
  return true;
}

bool InputQueue::Apply(const KeyChange& change) {
  const auto key = static_cast<size_t>(change.key);
  // A release goes to whoever had the press.
  const bool toCover = change.down ? cover && cover->TakesKeys() : covered.held[key];
  Side& side = toCover ? covered : game;
  if (side.down[key] || side.up[key]) return false;
  if (side.held[key] == change.down) return true;
  side.held[key] = change.down;
  (change.down ? side.down : side.up).set(key);
  return true;
}

void InputQueue::Publish(const Contact& contact) {
  const Touch& touch = contact.touch;
  const size_t button = std::ranges::find(kMouseIds, touch.fingerId) - kMouseIds.begin();
  const bool isMouse = button < kMouseIds.size();
  Side& side = contact.covered ? covered : game;

  if (isMouse) mousePosition = touch.position;
  if (button != 1) side.pointers.push_back(touch);
  if (handheld && button != 1) side.touches.push_back(touch);
  if (!handheld && isMouse && !contact.covered) mouseButtons[button] = !touch.IsOver();
}

namespace Input {

bool IsHandheld() { return InputQueue::Current().handheld; }
std::span<const Touch> Touches() { return InputQueue::Current().game.touches; }
std::span<const Touch> Pointers() { return InputQueue::Current().game.pointers; }
bool MouseButton(int button) { return InputQueue::Current().mouseButtons.at(button); }
Vector2 MousePosition() { return InputQueue::Current().mousePosition; }
bool GetKey(Key key) { return InputQueue::Current().game.held[static_cast<size_t>(key)]; }
bool GetKeyDown(Key key) { return InputQueue::Current().game.down[static_cast<size_t>(key)]; }
bool GetKeyUp(Key key) { return InputQueue::Current().game.up[static_cast<size_t>(key)]; }
void SwallowKey(Key key) { InputQueue::Current().game.held.reset(static_cast<size_t>(key)); }
void SetCover(const Cover* cover) { InputQueue::Current().cover = cover; }
std::span<const Touch> CoverPointers() { return InputQueue::Current().covered.pointers; }
bool CoverKeyUp(Key key) { return InputQueue::Current().covered.up[static_cast<size_t>(key)]; }
float Wheel() { return InputQueue::Current().wheel; }

}  // namespace Input
}  // namespace kelmo
