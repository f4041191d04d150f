/*
 * Runs a stage frame by frame and compares the notes left by its components and routines with the
 * exact order expected. All notes go into one list shared through the fixture, and Frame() runs a
 * frame and hands over what was noted, so the next expectation starts afresh. The scene tests
 * cover frame order, loading, destruction, poses and events; the routine tests nest one coroutine
 * in another and end it from inside.
 */
#include <fmt/format.h>

#include "engine/graphics/camera.h"
#include "engine/scene/hit_shape.h"
#include "support/stage_test.h"

namespace kelmo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Scene : public StageTest {};

// Notes its life but not its frames.
class Witness : public Component {
 protected:
  // Qualified, since a plain Note would find this method again and never return.
  void Note(std::string_view what) const { Scene::Note(fmt::format("{} {}", Object().Name(), what)); }

  void OnWake() override { Note("wakes"); }
  void OnStart() override { Note("starts"); }
  void OnDestroy() override { Note("goes"); }
  bool OnMessage(std::string_view method, std::string_view) override { return Note(method), true; }
};

class Chronicler final : public Witness {
  void OnStart() override {
    Witness::OnStart();
    StartRoutine(Sequence());
  }
  void OnUpdate() override { Note("updates"); }
  void OnAnimate() override { Note("animates"); }
  void OnLateUpdate() override { Note("is late"); }
  void OnOverlay() override { Note("overlays"); }

  // The first wait ends after the next frame's updates and before its animates. The load asked for
  // there lets that frame finish, so the end-of-frame note still comes before "a goes".
  Routine Sequence() {
    co_await NextFrame();
    Note("resumes");
    Scenes::Load("Next");
    co_await EndOfFrame();
    Note("ends the frame");
  }
};

TEST_F(Scene, AFrameRunsInOrder) {
  Scenes::Add("Next", [] { SceneObject::Create("b").Add<Witness>(); });
  SceneObject& object = SceneObject::Create("a");
  object.Add<Chronicler>();
  auto& camera = object.Add<Camera>();
  camera.PreCull.Subscribe(object, [] { Note("cull"); });
  camera.PreRender.Subscribe(object, [] { Note("render"); });
  camera.PostRender.Subscribe(object, [] { Note("rendered"); });
  // Posted before "a" has woken, the message is kept until after its wake and still comes before
  // its start.
  Scenes::PostMessage("a", "hears");
  EXPECT_THAT(Frame(), ElementsAre("a wakes", "a hears", "a starts", "a updates", "a animates", "a is late", "cull",
                                   "render", "rendered", "a overlays"));
  EXPECT_THAT(Frame(), ElementsAre("a updates", "a resumes", "a animates", "a is late", "cull", "render", "rendered",
                                   "a overlays", "a ends the frame", "a goes", "b wakes"));
}

TEST_F(Scene, EveryWakeComesBeforeAnyStartAndSleepersWait) {
  SceneObject* sleeper = nullptr;
  {
    // Holds back every wake while it lives, which gives the test time to put "b" to sleep before
    // it could wake.
    const Building building;
    for (const char* name : {"a", "b", "c"}) SceneObject::Create(name).Add<Witness>();
    (sleeper = Scenes::Find("b"))->SetActive(false);
    EXPECT_THAT(Noted(), IsEmpty());
  }
  EXPECT_THAT(Frame(), ElementsAre("a wakes", "c wakes", "a starts", "c starts"));
  sleeper->SetActive(true);
  EXPECT_THAT(Frame(), ElementsAre("b wakes", "b starts"));
}

TEST_F(Scene, DestructionWaitsForTheEndOfTheFrameAndEmptiesHandles) {
  SceneObject& parent = SceneObject::Create("parent");
  const Handle<Witness> child = &parent.AddChild("child").Add<Witness>();
  Frame();
  parent.Destroy();
  // Asking twice, and once more for the child alone, must still give a single "child goes".
  parent.Destroy();
  child->Object().Destroy();
  EXPECT_TRUE(child);
  EXPECT_THAT(Frame(), ElementsAre("child goes"));

  // Its slot is taken again at once.
  const Handle<Witness> successor = &SceneObject::Create("successor").Add<Witness>();
  // The old handle must stay empty and not come to mean the newcomer in the same slot.
  EXPECT_FALSE(child);
  successor->Object().DestroyNow();
  EXPECT_FALSE(successor);
  EXPECT_FALSE(Scenes::Find("successor"));
}

TEST_F(Scene, AHeldLoadPreparesOverFramesThenWaitsAndKeptObjectsSurviveIt) {
  int steps = 0;
  Scenes::Add(
      "Next", [] {},
      [&steps] {
        Note(fmt::format("step {} at {}", ++steps, Scenes::HeldProgress()));
        return steps == 3;
      });
  const Handle<SceneObject> kept = &SceneObject::Create("kept");
  const Handle<SceneObject> other = &SceneObject::Create("other");
  kept->KeepAcrossScenes();
  Scenes::LoadHeld("Next");
  // The step runs once a frame until it returns true: three of these ten frames call it, and the
  // other seven only wait to be allowed on.
  Game().Frames(10);
  EXPECT_THAT(Noted(), ElementsAre("step 1 at 0", "step 2 at 0", "step 3 at 0"));
  EXPECT_EQ(Scenes::HeldProgress(), Scenes::kHeldProgress);
  EXPECT_TRUE(other);
  Scenes::AllowActivation();
  Frame();
  EXPECT_TRUE(kept && !other);
}

TEST_F(Scene, WorldPosesHoldUnderATurnedScaledParent) {
  SceneObject& parent = SceneObject::Create("parent");
  parent.SetLocalEuler({20, 180, 35});
  parent.SetLocalScale(2);
  SceneObject& child = SceneObject::Create("child");
  child.SetPosition({1, 2, 3});
  child.SetEuler({10, 250, 30});
  child.SetParent(&parent);
  EXPECT_LT(glm::distance(child.Position(), {1, 2, 3}), 1e-4f);
  EXPECT_LT(glm::distance(child.Euler(), {10, 250, 30}), 0.01f);
  // Under a parent scaled by 2, a local scale of 0.5 keeps the child's world scale at 1.
  EXPECT_EQ(child.LocalScale(), Vector3(0.5f));

  // Added before the parent moves, the box has to follow it: the child goes from (1, 2, 3) to (11,
  // 2, 3), so the ray at x = 1 misses and the one at x = 11 hits.
  const auto& box = child.Add<HitBox>(Vector3(1));
  parent.SetLocalPosition({10, 0, 0});
  EXPECT_FALSE(box.Raycast({{1, 2, -5}}));
  EXPECT_EQ(HitShape::Nearest({{11, 2, -5}}), &box);
}

TEST_F(Scene, EventsAreRaisedFromASnapshotAndEndWithTheirOwner) {
  Event<> event;
  auto leaver = std::make_unique<Tracked>();
  const Tracked stayer;
  event.Subscribe(stayer, [&] {
    leaver.reset();
    // The closure goes on using its captures after this, so the event has to keep it alive until
    // the call returns. What it subscribes next is heard only from the second raise.
    event.Unsubscribe(stayer);
    event.Subscribe(stayer, [] { Note("late"); });
    Note("first");
  });
  event.Subscribe(*leaver, [] { Note("gone"); });
  event();
  event();
  EXPECT_THAT(Noted(), ElementsAre("first", "late"));
}

class Routines : public StageTest {
 protected:
  // A local of the coroutine, so its note comes whenever Outer's frame is destroyed, whether it
  // finished, failed or was stopped.
  struct Farewell {
    ~Farewell() { Note("unwound"); }
  };

  // The callback is taken by value, so the coroutine's frame keeps its own copy across the wait.
  static Routine Inner(std::function<void()> act) {
    co_await NextFrame();
    act();
    Note("went on");
    co_await NextFrame();
  }

  static Routine Outer(std::function<void()> act) {
    const Farewell farewell;
    co_await Inner(std::move(act));
    Note("finished");
  }

  static Routine After(RoutineHandle other) {
    co_await other;
    Note("followed");
  }

  static Component& NewHost() { return SceneObject::Create("host").Add<Component>(); }
};

TEST_F(Routines, OneThatEndsItselfRunsToItsNextWaitAndNoFurther) {
  using Way = void (*)(Component&);
  for (const Way way : std::initializer_list<Way>{
           [](Component& host) { host.StopAllRoutines(); }, [](Component& host) { host.Remove(); },
           [](Component& host) { host.Object().Destroy(); }, [](Component& host) { host.Object().DestroyNow(); }}) {
    Component& host = NewHost();
    // The waiter has a host of its own, so ending the first host does not end it. "followed" is
    // still missing, as being stopped does not count as finishing.
    NewHost().StartRoutine(After(host.StartRoutine(Outer([&] { way(host); }))));
    Game().Frames(4);
    EXPECT_THAT(Noted(), ElementsAre("went on", "unwound"));
  }
}

TEST_F(Routines, AWaiterGoesOnWhenTheOtherEndsAndAFailureEndsOnlyItsOwn) {
  Component& host = NewHost();
  // The throw leaves Inner before "went on" and passes through Outer, which is unwound without
  // "finished"; the routine beside it on the same host is untouched.
  host.StartRoutine(Outer([] { throw std::runtime_error("oops"); }));
  host.StartRoutine(After(host.StartRoutine(Outer([] {}))));
  EXPECT_THAT(Frame(), ElementsAre("unwound", "went on"));
  EXPECT_THAT(Frame(), ElementsAre("finished", "unwound", "followed"));
  EXPECT_THAT(State().log, ElementsAre("oops"));
}

}  // namespace
}  // namespace kelmo
