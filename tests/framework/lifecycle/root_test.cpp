/*
 * Checks the order in which a root passes each phase to its sub-component and to the parts in the
 * scene, and how a state machine moves between states. Traced notes every phase it enters and can
 * run a deed in it, which lets a test create, destroy or throw in the middle of a pass. The states
 * write one character for each call into a shared trace.
 */
#include "framework/lifecycle/root.h"

#include "framework/state_machine/processor.h"
#include "support/stage_test.h"

namespace kelmo {
namespace {

using testing::ElementsAre;

class Passes : public StageTest {};

// Notes each phase, and does in it what the test has asked for.
template <class Base>
class Traced : public Base {
 public:
  explicit Traced(std::string name) : name_(std::move(name)) {}

  void Init() override { Enter("Init"); }
  void Setup() override { Enter("Setup"); }
  void LateSetup() override { Enter("LateSetup"); }
  void Tick() override { Enter("Tick"); }
  void LateTick() override { Enter("LateTick"); }
  void Destroy() override { Enter("Destroy"); }

  std::map<std::string, std::function<void()>> once;

 protected:
  void Enter(const std::string& phase) {
    Passes::Note(name_ + "." + phase);
    // The deed is taken out of the map before it runs, so it runs once even if it throws. The note
    // comes first, so a phase that fails is still seen.
    if (const auto deed = once.extract(phase)) deed.mapped()();
  }

 private:
  std::string name_;
};

using Part = Traced<MasterBehaviour>;

class TracedRoot final : public Traced<RootBehaviour<TracedRoot>> {
 public:
  TracedRoot() : Traced("root") {}

 private:
  // Replaces the traced Init, which is why "root.Init" is never noted.
  void Init() override { AddSubComponent(sub_); }
  void PostSetup() override { Enter("PostSetup"); }

  Traced<SubComponent> sub_{"sub"};
};

Template<Part> PartNamed(const std::string& name) {
  // The name is captured by value, as the factory is called after this function has returned.
  return {name, [name](SceneObject& object) -> Part& { return object.Add<Part>(name); }};
}

TEST_F(Passes, RunInOrderWhileComponentsComeAndGo) {
  auto& root = SceneObject::Create("root").Add<TracedRoot>();
  Part& a = PartNamed("a").Instantiate();
  Part& b = PartNamed("b").Instantiate();
  // Made during root's Setup, "early" goes through its three phases on the spot. The Setup pass
  // then leaves it out, but the LateSetup pass reaches it again.
  root.once["Setup"] = [] { Root::Instantiate(PartNamed("early")); };
  EXPECT_THAT(Frame(), ElementsAre("sub.Init", "a.Init", "b.Init", "root.Setup", "early.Init", "early.Setup",
                                   "early.LateSetup", "sub.Setup", "root.PostSetup", "a.Setup", "b.Setup",
                                   "root.LateSetup", "sub.LateSetup", "a.LateSetup", "b.LateSetup", "early.LateSetup"));

  Scenes::Find("early")->SetActive(false);
  // Destroyed at once, "b" gets no Tick, while "a" still has its LateTick before it goes. "new" is
  // set up on the spot, misses this Tick and joins at LateTick. "early" is ticked although it is
  // inactive.
  a.once["Tick"] = [&] {
    b.Object().DestroyNow();
    a.Object().Destroy();
    Root::Instantiate(PartNamed("new"));
  };
  EXPECT_THAT(Frame(), ElementsAre("root.Tick", "sub.Tick", "a.Tick", "b.Destroy", "new.Init", "new.Setup",
                                   "new.LateSetup", "early.Tick", "root.LateTick", "sub.LateTick", "a.LateTick",
                                   "early.LateTick", "new.LateTick", "a.Destroy"));

  // The throw ends this frame's Tick for all that come after root, but LateTick still runs and the
  // next frame ticks as usual.
  root.once["Tick"] = [] { throw std::runtime_error("oops"); };
  EXPECT_THAT(Frame(), ElementsAre("root.Tick", "root.LateTick", "sub.LateTick", "early.LateTick", "new.LateTick"));
  EXPECT_THAT(Frame(), testing::Contains("new.Tick"));

  EXPECT_EQ(TracedRoot::Instance(), &root);
  root.Object().Destroy();
  Frame();
  EXPECT_EQ(TracedRoot::Instance(), nullptr);
}

struct Mode : StateMachine::IState<std::string> {
  bool IsTransitioning() const override { return framesLeft > 0; }
  bool ShouldTransitionImmediately() const override { return framesLeft == 0; }
  bool IsBlocking() const override { return blocking; }
  void ProcessTransition() override { --framesLeft; }
  void Activate(std::string& trace) override { trace += '<'; }
  void Process(std::string& trace) override { trace += '.'; }
  // Starts the countdown that the transition methods read: with no leaving frames the next state
  // can be entered at once, otherwise ProcessTransition takes off one each time.
  void Deactivate(std::string& trace) override {
    trace += '>';
    framesLeft = leavingFrames;
  }

  int leavingFrames = 0;
  int framesLeft = 0;
  bool blocking = false;
};
// States are asked for by their exact type, so each needs its own; asking for Mode itself is
// refused and logged.
struct Quick : Mode {};
struct Slow : Mode {};

TEST_F(Passes, AStateIsEnteredOnlyWhenTheLastHasLeft) {
  Quick quick;
  Slow slow;
  slow.leavingFrames = 2;
  const std::array<StateMachine::IState<std::string>*, 2> states{&quick, &slow};
  std::string trace;
  StateMachine::Processor<std::string> machine(states, quick, trace);

  quick.blocking = true;
  EXPECT_FALSE(machine.RequestStateSwitch<Slow>(trace));
  quick.blocking = false;
  // Asking for the current state succeeds and leaves the trace alone.
  EXPECT_TRUE(machine.RequestStateSwitch<Quick>(trace));
  EXPECT_FALSE(machine.RequestStateSwitch<Mode>(trace));
  EXPECT_THAT(State().log, ElementsAre(testing::HasSubstr("requested state [Mode] in")));
  EXPECT_TRUE(machine.RequestStateSwitch<Slow>(trace));
  EXPECT_EQ(trace, "<><");

  // Slow leaves at once but needs two frames to be gone, so a second request is refused and slow
  // stays current after the first update. By the third, quick has been entered and processed once.
  EXPECT_TRUE(machine.RequestStateSwitch<Quick>(trace));
  EXPECT_FALSE(machine.RequestStateSwitch<Quick>(trace));
  machine.Update(trace);
  EXPECT_EQ(machine.GetCurrentState<Mode>(), &slow);
  for (int i = 0; i < 2; ++i) machine.Update(trace);
  EXPECT_EQ(trace, "<><><.");
}

}  // namespace
}  // namespace kelmo
