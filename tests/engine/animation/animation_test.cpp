/*
 * Tests clips read from text, the player that moves scene objects by them, and the animator that
 * switches between them. The fixture builds a body with one arm, and each test runs a number of
 * frames at 1/60 s, then checks the arm's position, the events heard or the animator's state. The
 * last tests cover reading alone: mistakes in a clip, and the game's own files.
 */
#include "engine/animation/animator.h"
#include "engine/io/files.h"
#include "engine/models/models.h"
#include "support/play.h"

namespace kelmo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The tests' numbers follow from these lengths: Slide runs once for 1 s, or 60 frames, and Lift
// loops every 0.5 s, or 30 frames.
constexpr std::string_view kClips = R"(
[Slide]
once 1
Arm.x 0 2 linear
events 0:Start 1:End:7

[Lift]
loop 0.5
Arm.y 1
events 0.1:Early 0.4:Late

[SlowLift]
like Lift
loop 1
Arm.turn 0 360 linear shift 0.25

[animator]
start rest
rest  go>Slide
Slide end&lucky=1>Lift end&lucky=0>rest
any   stop>rest
)";

class Animation : public Play {
 protected:
  void SetUp() override {
    OpenEmptyStage();
    body = &SceneObject::Create("Body");
    // Clips move a part relative to this rest position, so Slide takes x from 10 to 12.
    arm = &body->AddChild("Arm", {10, 0, 0});
  }

  ClipPlayer& AddPlayer() {
    auto& player = body->Add<ClipPlayer>();
    for (const AnimationClip& clip : clips.Clips()) player.AddClip(clip);
    player.EventReached.Subscribe(player, [this](const AnimationEvent& event) {
      // A value is appended only when it is not zero: End:7 is heard as "End7", Start as "Start".
      heard.push_back(event.name + (event.value != 0 ? std::to_string(event.value) : ""));
    });
    return player;
  }

  const ClipFile clips{TextTable(kClips, "test.txt")};
  SceneObject* body = nullptr;
  SceneObject* arm = nullptr;
  std::vector<std::string> heard;
};

TEST_F(Animation, AClipThatEndsHoldsItsPoseAndLeavesThePartToCode) {
  ClipPlayer& player = AddPlayer();
  player.Play("Slide");
  // Half of Slide adds half of its 2 units: 10 + 1 = 11.
  Do("frames 30");
  EXPECT_NEAR(arm->LocalPosition().x, 11, 1e-3);
  Do("frames 40");
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(arm->LocalPosition().x, 12);
  EXPECT_THAT(heard, ElementsAre("Start", "End7"));

  // A player that still wrote the held pose would put x back to 12.
  arm->SetLocalPosition({5, 0, 0});
  Do("frames 2");
  EXPECT_EQ(arm->LocalPosition().x, 5);
}

TEST_F(Animation, ACrossFadeMixesBothClipsAndReturnsWhatOnlyTheOldOneMovedToRest) {
  ClipPlayer& player = AddPlayer();
  player.Play("Slide");
  Do("frames 70");
  player.CrossFade("Lift", 0.5f);
  // Half of the 30-frame fade: x is midway from 12 back to its rest at 10, and y midway from 0 to
  // 1.
  Do("frames 15");
  EXPECT_LT(glm::distance(arm->LocalPosition(), {11, 0.5f, 0}), 1e-3);
  Do("frames 20");
  EXPECT_EQ(arm->LocalPosition(), Vector3(10, 1, 0));
}

TEST_F(Animation, EventsComeOnceALapInEitherDirection) {
  ClipPlayer& player = AddPlayer();
  player.Play("Lift");
  // One second is two laps forwards; the half second backwards is one more, which meets Late
  // before Early.
  Do("frames 60");
  player.SetSpeed("Lift", -1);
  Do("frames 30");
  EXPECT_THAT(heard, ElementsAre("Early", "Late", "Early", "Late", "Late", "Early"));
}

TEST_F(Animation, AModelThatFacesAwayStillMovesAsDrawn) {
  body->Add<Model>(true);
  body->SetLocalEuler({0, 180, 0});
  // Read after the turn, so that only the clip's movement counts. The half turn alone would make
  // the arm's 2 units come out as -2.
  const float before = arm->Position().x;
  AddPlayer().Play("Slide");
  Do("frames 70");
  EXPECT_NEAR(arm->Position().x - before, 2, 1e-3);
}

TEST_F(Animation, ACopiedClipIsStretchedToItsOwnLength) {
  const AnimationClip& slow = *clips.Find("SlowLift");
  // Doubling the length from 0.5 to 1 s moves Late from 0.4 to 0.8. The shift of a quarter lap
  // makes the turn start at three quarters of 360, which is 270.
  EXPECT_FLOAT_EQ(slow.events.back().time, 0.8f);
  ASSERT_EQ(slow.tracks.size(), 2);
  EXPECT_FLOAT_EQ(slow.tracks.back().Evaluate(0), 270);
}

TEST_F(Animation, AnAnimatorFollowsTriggersAndBoolsAndStartsOverWhenActivated) {
  auto& animator = body->Add<Animator>();
  animator.Load(clips);
  // The unlucky pass must come first, as it ends in rest, where "go" works. Lift has no way out by
  // "go".
  for (const auto& [lucky, outcome] : {std::pair{false, "rest"}, {true, "Lift"}}) {
    animator.SetBool("lucky", lucky);
    animator.SetTrigger("go");
    // Slide lasts 60 frames: 55 are still within it, and 75 are past its end.
    Do("frames 55");
    EXPECT_EQ(animator.CurrentState(), "Slide");
    Do("frames 20");
    EXPECT_EQ(animator.CurrentState(), outcome);
  }
  body->SetActive(false);
  body->SetActive(true);
  EXPECT_EQ(animator.CurrentState(), "rest");
}

TEST(ClipFile, AMistakeIsReportedWithItsFileAndClip) {
  for (const auto& [lines, problem] : {std::pair{"Arm.x 1", "must give the length"},
                                       {"once 0", "above 0"},
                                       {"once 1\nArm.wobble 1", "not Object.channel"},
                                       {"once 1\nArm.x 0.5:1 0.2:0", "out of order"},
                                       {"once 1\nArm.x wave", "amplitude"},
                                       {"once 1\nevents 2:Late", "outside the clip"},
                                       {"like Nothing", "no earlier clip"}}) {
    // The file is read only when the matcher calls this, so that the matcher can catch the error.
    const auto read = [text = std::string("[Bad]\n") + lines] { ClipFile(TextTable(text, "bad.txt")); };
    EXPECT_THAT(read, testing::ThrowsMessage<AssetError>(AllOf(HasSubstr("bad.txt [Bad]"), HasSubstr(problem))));
  }
}

TEST(ClipFile, EveryFileOfTheGameReads) {
  for (const std::string& path : Assets::List("clips")) EXPECT_NO_THROW(ClipFile(TextTable::Load(path))) << path;
}

}  // namespace
}  // namespace kelmo
