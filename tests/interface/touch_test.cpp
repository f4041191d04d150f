/*
 * Sends finger, mouse and scripted touches into the touch system and checks what gestures and the
 * scene's targets make of them. Most tests build a receiver with a priority and a condition, where
 * {} means none, add gestures to it, run frames so that the input is handled, and then read the
 * outcome through the Pull calls. The touch system is shared by all receivers in a test, so
 * pausing, deactivating or scripting it affects each of them.
 */
#include "engine/graphics/mesh_renderer.h"
#include "engine/input/input_queue.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "interface/touch/pan_gesture.h"
#include "interface/touch/touch_disablers.h"
#include "interface/touch/touch_input_system.h"
#include "support/play.h"

namespace kelmo {
namespace {

// The test scene, whose own targets lie along the middle of the screen; the tests' receivers use the top.
class Touching : public Play {
 protected:
  void SetUp() override { Open(); }

  // Kept apart from SetUp so that a test can change the options and open the scene again under
  // them, as the mouse test does.
  void Open() {
    OpenScene("TouchTest");
    Do("frames 2");
  }

  static TouchInputSystem& System() { return *TouchInputSystem::system; }
  static SceneObject& Target(std::string_view name) { return *Scenes::Find(name); }
  static bool IsBlue() {
    return Target("TestObject").Get<MeshRenderer>()->SharedMaterial()->GetColor() == Rgb(0x0000FF);
  }
};

TEST_F(Touching, SeveralFingersPressDragAndPinchAtOnce) {
  Do("down 0 @TestButton; down 1 world:0.3,0.2; down 2 world:2.2,0; down 3 world:2.8,0; frames 1");
  // Finger 1 took hold at 0.3,0.2 and travels by 1,1 to 1.3,1.2. The object must end at 1,1 and
  // not under the finger itself.
  Do("move 1 world:1.3,1.2 5; move 3 px:1157,360 5; frames 60");
  EXPECT_NEAR(Target("TestButton").LocalScale().x, 1.2, 0.01);
  EXPECT_NEAR(glm::distance(Target("TestObject").Position(), Vector3(1, 1, 0)), 0, 0.01) << "it keeps the grab offset";
  EXPECT_NEAR(Target("TestPinch").LocalScale().x, 2, 0.02);

  Do("move 0 world:-2.5,2; frames 60");
  EXPECT_NEAR(Target("TestButton").LocalScale().x, 1, 0.01) << "the finger has slid off";
}

TEST_F(Touching, ATapShorterThanAFrameCountsForOneFrame) {
  // Down and up are both queued before a frame runs, so the touch has ended by the time it is
  // first handled. The colour must still show after the second frame and be gone after the third.
  Do("down 0 @TestObject; up 0; frames 2");
  EXPECT_TRUE(IsBlue());
  Do("frames 1");
  EXPECT_FALSE(IsBlue());
}

TEST_F(Touching, TheMouseDragsOnADesktopAndIsQuietWhilePaused) {
  options.handheld = false;
  Open();
  InputQueue::Current().PushMouseButton(0, true, {640, 360});
  Do("frames 1");
  InputQueue::Current().PushMouseMove({5000, 360});
  Do("frames 1");
  // The view reaches 2.5 units up from its middle and is 16:9, so its right edge lies at 2.5 * 16
  // / 9, about 4.44, however far out the pointer goes.
  EXPECT_NEAR(Target("TestObject").Position().x, 2.5 * 16 / 9, 0.01) << "it stops at the window's edge";

  System().SetPaused(true);
  Do("frames 2");
  System().SetPaused(false);
  // The button was never let go, so a drag that lived on would bring the object back to the
  // middle, near 0, with this move.
  InputQueue::Current().PushMouseMove({640, 360});
  Do("frames 3");
  EXPECT_GT(Target("TestObject").Position().x, 4) << "a button held through a pause is dead";
  EXPECT_THAT(State().log, testing::IsEmpty());
}

TEST_F(Touching, OnlyAShortAndStillTouchIsATap) {
  TouchReceiver receiver(TouchPriority::GUI, {});
  const auto tap = receiver.AddGesture<TapGesture>();
  const auto panTap = receiver.AddGesture<PanTapGesture>(1.f);
  struct Case {
    int frames;
    float pixels;
    bool isTap;
    bool isPanTap;
  };
  // The two gestures have different limits. The tap allows 20 pixels but not 50, and has run out
  // after 26 frames; the pan tap gives up at 20 pixels already, but still counts after 26 frames
  // and not after 61.
  for (const Case& each : {Case{3, 19, true, true},
                           {3, 20, true, false},
                           {3, 50, false, false},
                           {26, 0, false, true},
                           {61, 0, false, false}}) {
    Game().Down(0, {100, 700});
    Game().Frames(1);
    Game().Move(0, {100 + each.pixels, 700});
    Game().Frames(each.frames);
    Do("up 0; frames 1");
    EXPECT_EQ(tap->PullTap(), each.isTap) << each.frames << " frames, " << each.pixels << " pixels";
    EXPECT_EQ(panTap->PullTapReleased(), each.isPanTap) << each.frames << " frames, " << each.pixels << " pixels";
    // A touch that is let go is either a tap or a pan for this gesture, never both and never
    // neither.
    EXPECT_NE(panTap->PullPanReleased(), each.isPanTap);
  }
}

TEST_F(Touching, AHigherReceiverHidesEveryPressFromThoseBelowButNotFromAPassthrough) {
  TouchReceiver low(TouchPriority::ZERO, {});
  // This receiver claims only the left 300 pixels, while the lower one has no condition. Presses
  // at 100 and 200 are therefore contested, and one at 400 falls through to the lower receiver.
  TouchReceiver high(TouchPriority::GUI, [](const TiTouch& touch) { return touch.Position.x < 300; });
  const auto lowPan = low.AddGesture<PanGesture>();
  const auto watcher = low.AddGesture<PassthroughGesture>();
  const auto button = high.AddGesture<ButtonGesture>();

  Do("down 0 px:100,20; frames 1; down 1 px:200,20; frames 1");
  EXPECT_TRUE(button->PullIsPressed());
  EXPECT_TRUE(watcher->PullTouch());
  EXPECT_FALSE(lowPan->HasTouch()) << "the busy button has eaten the second press";

  Do("move 0 px:400,20; up 0; frames 1");
  EXPECT_FALSE(button->PullReleased()) << "released off the button";
  Do("down 0 px:400,20; frames 1");
  EXPECT_TRUE(lowPan->PullPressed());

  // The order can change while touches are in progress: finger 0 is still down at 400 when the
  // lower receiver moves above the button's, and a press at 100, which the button took before, no
  // longer gets to it.
  low.SetPriority(TouchPriority::GUI_OVERLAY);
  Do("down 2 px:100,20; up 1; frames 1");
  EXPECT_FALSE(button->PullIsPressed()) << "the other receiver comes first now";
}

TEST_F(Touching, AButtonWithoutAConditionClicksAnywhere) {
  TouchReceiver receiver(TouchPriority::GUI, {});
  const auto button = receiver.AddGesture<ButtonGesture>();
  Do("tap px:20,20");
  EXPECT_TRUE(button->PullReleased());
}

TEST_F(Touching, APauseCancelsEveryFingerUntilItIsLifted) {
  TouchReceiver receiver(TouchPriority::GUI, {});
  const auto pan = receiver.AddGesture<PanGesture>();
  // Far more fingers than a hand has, and all outside the window. They still count as touches, and
  // since none is lifted, the check for HasTouches after the pause covers all 120.
  for (int finger = 0; finger < 120; ++finger) InputQueue::Current().PushFinger(finger, TouchPhase::Began, {-50, 9000});
  Do("frames 2");
  ASSERT_TRUE(pan->HasTouch());

  System().SetPaused(true);
  Do("frames 3");
  EXPECT_TRUE(pan->PullCancel()) << "the cancel stays readable while touch is stopped";
  System().SetPaused(false);
  Do("frames 3");
  EXPECT_FALSE(pan->HasTouch() || pan->PullCancel() || System().HasTouches());

  // Ends the fingers that the pause had made dead, so that finger 0 can go down as a new touch and
  // be noticed again.
  InputQueue::Current().CancelAll();
  Do("frames 1; down 0 px:20,20; frames 1");
  EXPECT_TRUE(pan->PullPressed());
}

TEST_F(Touching, AResumeUndoesOnlyThePause) {
  // Touch is switched off before the pause begins, so the resume has to find that out and leave it
  // off.
  System().Deactivate();
  System().SetPaused(true);
  System().SetPaused(false);
  EXPECT_FALSE(System().IsRunning());
}

TEST_F(Touching, AGestureDoesNotFollowACancelledRecordToTheNextFinger) {
  TouchReceiver receiver(TouchPriority::GUI, [](const TiTouch& touch) { return touch.Position.x < 300; });
  const auto first = receiver.AddGesture<PanGesture>();
  const auto second = receiver.AddGesture<PanGesture>();
  Do("down 0 px:100,20; frames 2");
  first->Release();
  // Finger 1 lands at 900, outside the condition, so the second gesture may not take it. Its last
  // position must still be the 100 of finger 0; 900 would mean that it had followed the record to
  // its new finger.
  Do("down 1 px:900,20; frames 1");
  EXPECT_FALSE(second->HasTouch());
  EXPECT_EQ(second->PullRawPanPositions().x, 100);
}

TEST_F(Touching, ARetiredGestureFinishesItsDragAndThenLeaves) {
  TouchReceiver receiver(TouchPriority::GUI, {});
  const auto pan = receiver.AddGesture<PanGesture>();
  Do("down 0 px:100,20; frames 1");
  // Retiring takes effect only once the finger is up: the move to 200 and the release still
  // arrive, and the press after that finds the gesture gone from the receiver.
  pan->Retire();
  Do("move 0 px:200,20; up 0; frames 1");
  EXPECT_TRUE(pan->PullReleased());
  EXPECT_EQ(pan->PullRawPanPositions().x, 200);

  Do("down 0 px:100,20; frames 1");
  EXPECT_FALSE(pan->IsActive());
  EXPECT_EQ(receiver.GestureCount(), 0);
}

TEST_F(Touching, APinchEndsWithEitherFingerAndStartsAfreshWithANewOne) {
  TouchReceiver receiver(TouchPriority::GUI, {});
  const auto pinch = receiver.AddGesture<PinchGesture>();
  // The fingers start 100 pixels apart and end 160 apart, which gives a zoom of 60.
  Do("down 0 px:100,20; down 1 px:200,20; frames 1; move 1 px:260,20");
  EXPECT_EQ(pinch->PullZoom(), 60);
  Do("up 0; frames 1");
  EXPECT_TRUE(pinch->PullRelease());
  // Finger 1 is still at 260, so the new pair is 40 apart. Zoom counts from the distance at which
  // a pair starts, hence 0 and not a jump from 160.
  Do("down 2 px:300,20; frames 1");
  EXPECT_TRUE(pinch->PullPressed());
  EXPECT_EQ(pinch->PullDistance(), 40);
  EXPECT_EQ(pinch->PullZoom(), 0);
}

TEST_F(Touching, APanelStopsTouchWhileItIsUpOrUnderThePointer) {
  TouchReceiver receiver(TouchPriority::GUI, {});
  const auto pan = receiver.AddGesture<PanGesture>();
  // Tells whether a press reaches the pan. Frames run first so that a change made just before can
  // take effect, and the finger is lifted again so that the next call starts without one.
  const auto takesAPress = [&] {
    Do("frames 2; down 0 px:20,20; frames 1");
    const bool taken = pan->HasTouch();
    Do("up 0; frames 1");
    return taken;
  };

  SceneObject& dialog = SceneObject::Create("Dialog");
  dialog.Add<DisableTouchSystemOnActivate>();
  EXPECT_FALSE(takesAPress());
  dialog.SetActive(false);
  EXPECT_TRUE(takesAPress());

  auto& panel = SceneObject::Create("Panel").Add<UITouchDisabler>();
  panel.OnPointerEnter();
  EXPECT_FALSE(takesAPress());
  panel.Object().Destroy();
  EXPECT_TRUE(takesAPress()) << "a panel that goes from under the pointer gives touch back";
}

TEST_F(Touching, LeavingTheScriptedModeCancelsItsDragsStartedOrNot) {
  TouchReceiver receiver(TouchPriority::GUI, {});
  const auto pan = receiver.AddGesture<PanGesture>();
  const Curve even{{0, 0}, {1, 1}};
  System().EnterFakeTouchMode();
  Do("frames 2");
  // Two drags start at once and one half a second later, so that leaving the mode meets both
  // running drags and one still waiting.
  for (const float delay : {0.f, 0.f, 0.5f})
    System().AddFakeTouch({{20, 20}, {90, 20}, even, even, Time::Now() + delay, 2});
  Do("frames 3");
  ASSERT_TRUE(pan->HasTouch());
  System().ExitFakeTouchMode();
  EXPECT_TRUE(pan->PullCancel());

  Do("frames 3");
  System().EnterFakeTouchMode();
  // Waits past the half second after which the third drag was due, so a drag that had outlived the
  // mode would show by now.
  Do("wait 1");
  EXPECT_FALSE(pan->HasTouch() || System().HasTouches());
  EXPECT_THAT(State().log, testing::IsEmpty());
}

TEST_F(Touching, AScriptedDragShutsOutRealFingersAndEndsOnTime) {
  const Curve even{{0, 0}, {1, 1}};
  System().EnterFakeTouchMode();
  Do("frames 2; down 0 @TestButton");
  // It is dated one second back and lasts two, so it is half over when added and must be done
  // within the 1.1 seconds below. It covers 144 pixels each way, which is one unit in this view.
  System().AddFakeTouch({{640, 360}, {784, 504}, even, even, Time::Now() - 1, 2});
  Do("wait 1.1");
  EXPECT_NEAR(glm::distance(Target("TestObject").Position(), Vector3(1, 1, 0)), 0, 0.01);
  EXPECT_EQ(Target("TestButton").LocalScale().x, 1);

  // With a duration of 0 there is no share of time to work out, yet at its start time the touch
  // must already be at its end, 10,10.
  const FakeTouch instant{{0, 0}, {10, 10}, even, even, 5, 0};
  EXPECT_EQ(instant.PositionAtTime(5), Vector2(10));
}

}  // namespace
}  // namespace kelmo
