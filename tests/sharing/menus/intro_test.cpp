/*
 * Checks the choice of the intro movie, skipping it with a tap and playing it again from a button
 * in the world.
 */
#include "sharing/menus/intro.h"

#include "content/interface/round_button.h"
#include "framework/lifecycle/root.h"
#include "support/play.h"

namespace kelmo {
namespace {

using Intro = Play;

TEST_F(Intro, ChoosesTheMovieThatFitsTheScreen) {
  // Both sides count: one pixel less in height (844) or in width (1279) already gives Medium, and
  // a height of 2000 does not make up for a narrow screen.
  EXPECT_EQ(IntroController::MovieForScreen(1280, 845), "VimoKelmo_High.mp4");
  EXPECT_EQ(IntroController::MovieForScreen(1280, 844), "VimoKelmo_Medium.mp4");
  EXPECT_EQ(IntroController::MovieForScreen(1279, 2000), "VimoKelmo_Medium.mp4");
  EXPECT_EQ(IntroController::MovieForScreen(959, 2000), "VimoKelmo_Low.mp4");
}

TEST_F(Intro, ATapSkipsTheMovie) {
  Launch();
  Do("wait 0.7; tap px:640,360; until WorldSelect");
  EXPECT_LT(State().frame, 100);
}

TEST_F(Intro, TheReplayButtonPlaysItAgainEachTime) {
  OpenWorld();
  Root::Instantiate(Template<TriggerVideoButton>("Replay", [](SceneObject& object) -> TriggerVideoButton& {
    object.SetLayer(Layer::UI);
    BuildRoundButton(object, {"Place"});
    auto& button = object.Add<TriggerVideoButton>();
    button.Positioner.VerticalAlignment = VerticalAlignment::Center;
    return button;
  }));
  // Two rounds, because a button that works just once would pass the first.
  for (int i = 0; i < 2; ++i) {
    Do("frames 2; tap @Replay; wait 0.5");
    EXPECT_EQ(State().cover, "movie");
    Do("wait 5");
    EXPECT_NE(State().cover, "movie");
  }
}

}  // namespace
}  // namespace kelmo
