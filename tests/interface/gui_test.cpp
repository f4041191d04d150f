/*
 * Drives the toolbar and a button of its own with scripted touches, and checks what sounds, which
 * mode and selection follow, and what can still be found on screen. Some steps call the toolbar
 * directly, to reach states without a tap.
 */
#include "content/interface/round_button.h"
#include "interface/gui/buttons/method_call_button.h"
#include "interface/gui/gui_manager.h"
#include "interface/gui/toolbar/gui_scroll_ball.h"
#include "interface/gui/toolbar/gui_toolbar.h"
#include "interface/tools/draw_item.h"
#include "support/finger_play.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/jellies.h"

namespace kelmo {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

class Gui : public FingerPlay {
 protected:
  static GuiToolbar& Toolbar() { return *Jellies::GuiManager().Toolbar; }
};

TEST_F(Gui, AButtonSoundsAndActsOnlyWhenTheFingerLiftsOnIt) {
  SceneObject& object = SceneObject::Create("Extra");
  object.SetLayer(Layer::UI);
  BuildRoundButton(object, {"Place"});
  auto& button = object.Add<MethodCallButton>();
  button.Positioner.VerticalAlignment = VerticalAlignment::Center;
  button.Positioner.offset = 2;
  button.UseBoundsForCollisionTest = true;
  button.onButtonPressedSound = Jellies::Sounds().MyKelmoButton;
  std::string calls;
  button.MethodToCall = {[&] { calls += 'a'; }, [&] { calls += 'b'; }};
  // Comes after the fields are filled in, so that set-up sees them and the button is ready for the
  // first touch.
  Root::SetUpNow(button);

  // Pressed on the button but lifted off it: "ab" below shows that only the tap ran the calls,
  // each once and in order.
  Do("drag @Extra cell:4,3");
  EXPECT_FALSE(Heard("MyKelmoButton"));
  Do("tap @Extra; frames 2");
  EXPECT_TRUE(Heard("MyKelmoButton"));
  EXPECT_EQ(calls, "ab");
  EXPECT_THAT(Built(), IsEmpty()) << "neither touch has reached the world";
}

TEST_F(Gui, TheSelectionFallsBackOnTheJellyThatWasPickedLast) {
  GuiItem* pen = Jellies::GuiManager().DrawItem;
  Do("tap @YellowItem");
  Toolbar().ItemDeselected(pen);
  Toolbar().ToggleItemSelected(pen);
  EXPECT_EQ(State().mode, "ToolFrameMode");
  EXPECT_EQ(Toolbar().GetSelectedCompoundType(), CompoundType::None);
  // No jelly is tapped again, so Yellow has to come from what was remembered.
  Toolbar().ToggleItemSelected(pen);
  EXPECT_EQ(State().mode, "NormalMode");
  EXPECT_EQ(Toolbar().GetSelectedCompoundType(), CompoundType(Yellow));
}

TEST_F(Gui, TheToolbarsItemsCanHideAndLeaveTheBall) {
  Toolbar().SetHidden(true, /*animated=*/true, /*hideScrollBall=*/false);
  Do("wait 1.5");
  for (const char* item : {"PaintTool", "RedItem"}) EXPECT_THAT(Driver::Find(item), IsEmpty()) << item;
  EXPECT_TRUE(Toolbar().ScrollBall->GetHitBounds().Contains(
      Jellies::GuiManager().Camera().ScreenToWorld(Driver::Point("@ScrollBall"))));

  // Without animation the right side is back at once, with no wait; the paint tool is not part of
  // it and stays hidden.
  Jellies::GuiManager().HideRightSideToolbar(false, /*animated=*/false);
  EXPECT_THAT(Driver::Find("RedItem"), SizeIs(1));
  EXPECT_THAT(Driver::Find("PaintTool"), IsEmpty());
}

}  // namespace
}  // namespace kelmo
