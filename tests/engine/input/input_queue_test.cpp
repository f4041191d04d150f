/*
 * Pushes finger, mouse and key events into an InputQueue, then steps it with BeginFrame and checks
 * what Input reports for that frame. Events wait in the queue until a frame takes them, so an
 * expectation depends on how many frames have begun. Play does the stepping for touches and ends
 * at the first frame without one, or at its limit.
 */
#include "engine/input/input_queue.h"

#include <gmock/gmock.h>

namespace kelmo {
namespace {

using enum TouchPhase;
using testing::ElementsAre;

// The phases of the first touch, frame by frame, for as long as there is one.
std::vector<TouchPhase> Play(InputQueue& queue, size_t mostFrames = 8) {
  std::vector<TouchPhase> phases;
  // The size is tested first, so reaching the limit begins no further frame and a later call
  // carries on from there.
  while (phases.size() < mostFrames && (queue.BeginFrame(), !Input::Touches().empty())) {
    phases.push_back(Input::Touches()[0].phase);
  }
  return phases;
}

TEST(InputQueue, WhatHappensWithinAFrameIsSpreadOverSeveral) {
  InputQueue queue;
  for (const TouchPhase phase : {Began, Ended, Began}) queue.PushFinger(0, phase, {});
  // Two moves with no change of phase between them come out as one, so these six events take five
  // frames.
  for (const float x : {10.f, 20.f}) queue.PushFinger(0, Moved, {x, 0});
  queue.PushFinger(0, Ended, {20, 0});
  EXPECT_THAT(Play(queue), ElementsAre(Began, Ended, Began, Moved, Ended));

  for (const bool down : {true, false}) queue.PushKey(Key::Escape, down);
  queue.BeginFrame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape) && !Input::GetKeyUp(Key::Escape));
  queue.BeginFrame();
  EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
}

TEST(InputQueue, OneFingersWaitDoesNotHoldUpTheOthers) {
  InputQueue queue;
  for (int finger = 0; finger < 10; ++finger) {
    for (const TouchPhase phase : {Began, Ended}) queue.PushFinger(finger, phase, {});
  }
  EXPECT_THAT(Play(queue), ElementsAre(Began, Ended));
}

TEST(InputQueue, AStillFingerIsReportedUntilItIsCancelled) {
  InputQueue queue;
  queue.PushMouseButton(0, true, {5, 5});
  EXPECT_THAT(Play(queue, 3), ElementsAre(Began, Stationary, Stationary));
  queue.CancelAll();
  // The release comes after the cancellation and must not add an Ended of its own.
  queue.PushMouseButton(0, false, {5, 5});
  EXPECT_THAT(Play(queue), ElementsAre(Canceled));
}

TEST(InputQueue, APressThatTheCoverTakesNeverReachesTheGame) {
  struct LeftHalf final : Input::Cover {
    bool TakesPress(Vector2 position) const override { return position.x < 100; }
    bool TakesKeys() const override { return false; }
  } const cover;
  InputQueue queue;
  queue.handheld = false;
  Input::SetCover(&cover);
  queue.PushMouseButton(0, true, {50, 0});
  // The pointer leaves the cover's half while the button is held, yet the press stays with the
  // cover: where it began decides.
  queue.PushMouseMove({500, 0});
  for (int frame = 0; frame < 2; ++frame) {
    queue.BeginFrame();
    EXPECT_FALSE(Input::MouseButton(0));
    EXPECT_EQ(Input::CoverPointers().size(), 1);
  }
}

}  // namespace
}  // namespace kelmo
