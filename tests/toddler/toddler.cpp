/*
 * Plays at random from a seed: errands chosen by what is on the screen, broken into by stray
 * fingers, slaps and interruptions. After each stretch Play brings the game back to building,
 * inspects the world and tries whether it can still be built in. Scripts go through Run, which
 * turns the toddler's words into places, and on to Hands, which throws when the game is damaged.
 * The order of the random draws is part of a run, so adding or moving one changes what a seed
 * plays.
 */
#include "toddler/toddler.h"

#include "driver/qa_unlock.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/io/split.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "toddler/inspection.h"

namespace kelmo {
namespace {

// Fingers 0 to 9. Taps and drags use finger 0 and the errands hold down 1 to 8, so stray fingers
// may get in their way.
constexpr int kFingers = 10;
constexpr float kSecondsBetweenChecks = 45;

// Tried when the thing it begins with is on the screen.
struct Errand {
  std::string_view needs;
  // Lots in the draw. With only PlayButton (3) and SettingsTile (2) on the screen, PlayButton's
  // errand has 3 of the 5.
  int weight;
  std::string_view script;
};

// In the scripts "?" is a place in the middle, "*" a thing of any name, "%" a character and
// "@Name" one of the things so named. Words are looked up when their step runs, so a step can use
// what an earlier one has opened. A step whose thing is not there is refused, and the errand goes
// on.
constexpr Errand kErrands[] = {
    {"RedItem", 3, "drag @RedItem ? 12; drag @YellowItem ? 12; drag @GrassItem * 12; tap ?; tap ?"},
    {"RedItem", 2,
     "down 1 @RedItem; down 2 @YellowItem; down 3 @GrassItem; frames 2; move 1 ? 5; move 2 ? 5; move 3 % 5"},
    {"RedItem", 2, "down 4 ?; wait 0.8; move 4 ? 20; down 5 %; wait 0.4; move 5 ? 20; up 4; up 5"},
    {"InventoryToggle", 4,
     "tap @InventoryToggle; wait 0.5; tap @InventoryTab; wait 0.4; drag @InventoryItem @InventoryItem 6; "
     "drag @InventoryItem ? 10; drag @InventoryItem % 10; tap @InventoryItem; tap ?; tap ?; tap ?; tap *; tap *"},
    {"InventoryToggle", 3,
     "tap @InventoryToggle; wait 0.5; tap @InventoryTab/1; wait 0.5; drag @Door % 15; "
     "tap @InventoryTab/2; wait 0.5; drag @Door % 15; wait 1; tap @DoorPopup; wait 1"},
    {"DoorPopup", 8, "tap @DoorPopup; frames 10; frames 10; frames 10; wait 1"},
    {"Door", 2, "drag % @Door 20; wait 1; tap @Door; tap @DoorPopup"},
    {"PaintTool", 2, "tap @PaintTool; wait 0.5; drag ? ? 20; drag ? * 20; drag ? % 10"},
    {"DeleteTool", 2, "tap @DeleteTool; wait 0.5; drag ? ? 20; tap *; tap *; drag % ? 10"},
    {"DeleteTool", 1, "drag @DeleteTool ? 20; drag @PaintTool ? 20; drag * @DeleteTool 10"},
    {"ScrollBall", 1, "drag @ScrollBall ? 5; wait 0.5"},
    {"ZoomButton", 1, "tap @ZoomButton"},
    {"CharacterBarToggle", 3, "tap @CharacterBarToggle; wait 0.5; tap @CharacterButton; wait 1"},
    {"LeftControl", 14,
     "down 6 @LeftControl; wait 1; down 7 @AbilityControl; wait 1; up 6; down 8 @RightControl; wait 1; up 7; "
     "tap @AbilityControl; wait 1; up 8"},
    {"PhotoButton", 2, "tap @PhotoButton; wait 1; drag ? ? 10; tap @PhotoButton; wait 1; wait 2"},
    {"DismissButton", 12, "tap @DismissButton; wait 1"},
    {"AlbumButton", 8, "tap @AlbumButton; wait 1; tap @PickerPhoto; wait 1; wait 2"},
    {"PlaceButton", 12, "drag ? ? 15; wait 0.5; tap @PlaceButton; wait 1; wait 1"},
    {"HomeButton", 1, "tap @HomeButton; wait 1"},
    {"MyKelmoButton", 1, "tap @MyKelmoButton; wait 1"},
    {"PlayButton", 3, "tap @PlayButton; wait 1"},
    {"SettingsTile", 2, "tap @SettingsTile; wait 1"},
    {"ParentsTile", 2, "tap @ParentsTile; wait 1"},
    {"PromoTile", 1, "tap @PromoTile; wait 1"},
    {"SettingSwitch", 6, "tap @SettingSwitch; drag ? ? 10; tap @SettingSwitch"},
    {"PickerPhoto", 6, "tap @PickerPhoto; wait 1"},
    {"CloseButton", 3, "drag ? ? 10; tap ?; tap @CloseButton"},
    {"WorldCell", 3, "drag ? ? 8; wait 0.5; tap @WorldCell; wait 1"},
    {"DeleteButton", 2, "tap @DeleteButton; tap @WorldCell/1; tap @WorldCell/1; wait 0.3; tap *"},
    {"NewWorldCell", 2, "tap @NewWorldCell; wait 1"},
    {"PhotoImportButton", 2, "tap @PhotoImportButton; wait 1; tap @PickerPhoto; wait 2"},
};

bool IsShown(std::string_view name) { return !Driver::Find(name).empty(); }

std::string Pixel(int x, int y) { return fmt::format("px:{},{}", x, y); }

}  // namespace

void Toddler::Play(float seconds) {
  while (hands_.SecondsPlayed() < seconds) {
    // One of 1, 2, 4, 8 and 16, drawn anew for each stretch. At 16 about one errand in 16 is
    // followed by fidgeting and one step in 32 is broken by it; at 1 every errand is.
    calm_ = 1 << Below(5);
    const float end = hands_.SecondsPlayed() + kSecondsBetweenChecks;
    while (hands_.SecondsPlayed() < end) {
      RunErrand();
      if (OneIn(calm_)) Fidget();
      if (IsShown("QAPanel")) hands_.Fail("The testers' panels have come out.");
    }
    // The inspection needs lifted fingers, a settled world and files that are up to date, so this
    // and the pause come before it.
    GetBackToBuilding();
    Run("pause; resume", false);
    if (const auto fault = InspectWorld()) hands_.Fail(*fault);
    // Comes after the inspection, as the jelly that it places changes a section since the last
    // save.
    CheckThatItBuilds();
    if (Input::IsHandheld() && OneIn(3)) UseTheTestersTools();
    if (OneIn(8)) hands_.Restart();
  }
}

std::string Toddler::Anywhere() {
  // Drawn in a statement of its own, since C++ does not fix the order in which arguments are
  // evaluated and a seed has to play alike everywhere. The added 1 takes in the far edge: a width
  // of 1000 gives 0 to 1000.
  const int x = Below(Screen::Width() + 1);
  return Pixel(x, Below(Screen::Height() + 1));
}

std::string Toddler::InTheMiddle() {
  // From an eighth to three quarters of the screen: a width of 800 gives 100 to 599.
  const int x = Screen::Width() / 8 + Below(Screen::Width() * 5 / 8);
  return Pixel(x, Screen::Height() / 8 + Below(Screen::Height() * 5 / 8));
}

std::string Toddler::Named(std::string_view name) {
  const int count = static_cast<int>(Driver::Find(name).size());
  // Several of one name are numbered from 1. A single one goes without a number, and so does a
  // missing one, which the driver then refuses.
  return count > 1 ? fmt::format("@{}/{}", name, 1 + Below(count)) : fmt::format("@{}", name);
}

// Each name has the same chance, so that a rare thing is not lost among a hundred flowers.
std::string Toddler::Anything() {
  // Sorted and without repeats, so that a draw does not depend on the order of the walk.
  std::set<std::string_view> names;
  Scenes::All().Walk([&](const SceneObject& object) {
    // Run splits at spaces and Resolve takes a slash for a number, so names with either could not
    // be passed on.
    if (object.IsActive() && object.Name().find_first_of(" /") == std::string::npos) names.insert(object.Name());
  });
  // An active object need not be on the screen, so a few names are tried before any place will do.
  for (int tries = 0; tries < 5; ++tries) {
    const std::string_view name = *std::next(names.begin(), Below(static_cast<int>(names.size())));
    if (IsShown(name)) return Named(name);
  }
  return Anywhere();
}

std::string Toddler::Character() {
  const auto& characters = hands_.State().characters;
  if (characters.empty()) return InTheMiddle();
  const auto& character = characters[Below(static_cast<int>(characters.size()))];
  // Half a unit above the character's position: one at (2, 0) is touched at "world:2,0.5".
  return fmt::format("world:{},{}", character.x, character.y + 0.5f);
}

std::string Toddler::Resolve(std::string_view word) {
  if (word == "?") return InTheMiddle();
  if (word == "*") return Anything();
  if (word == "%") return Character();
  // A name that has its number already, such as "@InventoryTab/1", is passed on as it stands.
  if (word.starts_with('@') && word.find('/') == std::string_view::npos) return Named(word.substr(1));
  return std::string(word);
}

// Puts down, moves or lifts fingers at random. Those left down stay so into the next steps and
// errands, which is how odd mixtures of touches come about.
void Toddler::Fidget() {
  for (int moves = 1 + Below(6); moves > 0; --moves) {
    const int finger = Below(kFingers);
    // Half of the points are anywhere, one in eight is on a character and three in eight are on a
    // thing by name.
    const std::string point = OneIn(2) ? Anywhere() : OneIn(4) ? Character() : Anything();
    if (!hands_.IsDown(finger)) {
      hands_.Do("down {} {}", finger, point);
      // A dab, which may be over within one frame.
      if (OneIn(2) && hands_.Do("frames {}", Below(4))) hands_.Do("up {}", finger);
    } else if (OneIn(2)) {
      hands_.Do("move {} {} {}", finger, point, 1 + Below(10));
    } else {
      hands_.Do("up {}", finger);
    }
    if (OneIn(2)) hands_.Do("frames {}", 1 + Below(6));
  }
  if (OneIn(20)) Slap();
  if (OneIn(10)) hands_.LetGo();
  if (OneIn(15)) Interrupt();
}

// Puts down all the fingers that are still up, holds them for 1 to 40 frames and lifts the whole
// hand.
void Toddler::Slap() {
  for (int finger = 0; finger < kFingers; ++finger)
    if (!hands_.IsDown(finger)) hands_.Do("down {} {}", finger, OneIn(2) ? Anywhere() : Anything());
  hands_.Do("frames {}", 1 + Below(40));
  hands_.LetGo();
}

// Half of the time a key, and once in 60 a restart. The scripts run without fidgeting, since
// Fidget is what calls this.
void Toddler::Interrupt() {
  if (OneIn(2))
    Run(OneIn(5) ? "key menu" : "key escape", false);
  else if (OneIn(30))
    hands_.Restart();
  else
    Run(OneIn(6) ? "network local; frames 30; network none" : "pause; resume", false);
}

void Toddler::RunErrand() {
  // Half of the time the gate is left up, so that errands and stray touches are tried against it
  // too.
  if (hands_.State().gate && OneIn(2)) PassTheGate();
  std::vector<const Errand*> lots;
  for (const Errand& errand : kErrands)
    if (IsShown(errand.needs)) lots.insert(lots.end(), errand.weight, &errand);
  // At a calm of 4 or more the errand starts with no finger down; at 1 or 2 it has to cope with
  // those left over.
  if (calm_ > 2) hands_.LetGo();
  Run(lots.empty() || OneIn(8) ? "tap *; tap ?; wait 0.3" : lots[Below(static_cast<int>(lots.size()))]->script, true);
  // Steps that are all refused may take no time, and Play's loop ends only by time played.
  hands_.Do("frames 1");
}

// Runs a script step by step. Refused commands are passed over, as a toddler taps on regardless.
void Toddler::Run(std::string_view script, bool fidgeting) {
  for (const std::string_view step : Split(script, ';')) {
    std::string command;
    for (const std::string_view word : Split(step, ' '))
      if (!word.empty()) command += (command.empty() ? "" : " ") + Resolve(word);
    hands_.Do(command);
    if (fidgeting && OneIn(calm_ * 2)) Fidget();
  }
}

// She has watched her parents do it.
void Toddler::PassTheGate() {
  const std::string direction = *hands_.State().gate;
  // Pixels count downwards from the top, so "up" is (0, -1) and "right" is (1, 0). On a screen
  // 1000 high, "up" makes a stroke of (0, -200), and the second finger starts 100 to the right of
  // the first and 100 below it.
  const glm::ivec2 way((direction == "right") - (direction == "left"), (direction == "down") - (direction == "up"));
  const glm::ivec2 first(Screen::Size() / 2.f);
  const glm::ivec2 second = first + Screen::Height() / 10;
  const glm::ivec2 stroke = way * Screen::Height() / 5;
  // Fingers 1 and 2 have to be up before the stroke can put them down.
  hands_.LetGo();
  Run(fmt::format("frames 2; down 1 {}; down 2 {}; frames 2; move 1 {} 4; move 2 {} 4; up 1; up 2; wait 1",
                  Pixel(first.x, first.y), Pixel(second.x, second.y), Pixel(first.x + stroke.x, first.y + stroke.y),
                  Pixel(second.x + stroke.x, second.y + stroke.y)),
      false);
}

void Toddler::GetBackToBuilding() {
  constexpr int kMostSteps = 35;  // Enough to sit out the tutorial.
  // Holds a reference to the state that Hands renews after each command, so each call sees the
  // latest.
  const auto isBuilding = [&state = hands_.State()] {
    return state.mode == "NormalMode" && !state.cover && !state.gate && IsShown("HomeButton");
  };
  hands_.LetGo();
  for (int step = 0; hands_.Do("wait 2"); ++step) {
    // Has to be true twice, two seconds apart, so that a screen that is just changing is not taken
    // for building.
    if (isBuilding() && hands_.Do("wait 2") && isBuilding()) return;
    if (step == kMostSteps) hands_.Fail("There is no way back to building.");
    StepTowardsBuilding();
  }
}

void Toddler::StepTowardsBuilding() {
  const GameReport& state = hands_.State();
  // Covers and the gate go first, as they can lie over any scene. Outside the world one script
  // serves all the menus, since taps on buttons that are not there are refused.
  if (state.cover || state.gate)
    hands_.Do("key escape");
  else if (state.scene == "Game")
    Run(state.mode == "NormalMode" ? "frames 1" : "tap @HomeButton", false);
  else
    Run("tap @PlayButton; tap @PhotoImportButton; tap @WorldCell; tap @NewWorldCell", false);
}

void Toddler::CheckThatItBuilds() {
  if (hands_.State().masterVolume != 1) hands_.Fail("The game has stayed turned down.");
  for (const std::string_view name : {"ZoomButton", "PhotoButton", "PaintTool", "RedItem", "ScrollBall"})
    if (!IsShown(name)) hands_.Fail(fmt::format("There is no {}.", name));

  // Forgets a sound left over from play, so that the next question is answered by this drag alone.
  hands_.Heard("JellyPlace");
  Run("frames 2; drag @RedItem ? 15; wait 0.7", false);
  if (!hands_.Heard("JellyPlace")) hands_.Fail("A jelly cannot be dragged into the world.");

  // Both ways, as one of them may end at the world's edge.
  const auto scrolls = [this](int towards) {
    // Needs a camera in the state, so this runs after GetBackToBuilding.
    const float before = hands_.State().camera->x;
    hands_.Do("drag @ScrollBall {} 8", Pixel(towards, Screen::Height() * 9 / 10));
    return hands_.State().camera->x != before;
  };
  const int left = Screen::Width() * 9 / 20;
  // Added and not joined by ||, so that both drags are made. One that moves the camera is enough.
  if (scrolls(left) + scrolls(Screen::Width() - left) == 0) hands_.Fail("The world does not scroll.");
}

// A quick way to own everything, and to a crowded world.
void Toddler::UseTheTestersTools() {
  constexpr std::string_view kUses[] = {
      "tap @QAAllItems", "tap @QAAllItems; tap @QAFillRandom", "tap @QAAllItems; tap @QAClear; tap @QACollectGarbage",
      "tap @QAToggleDropping; wait 3; tap @QAToggleDropping",
      "tap @InventoryToggle; wait 0.5; tap @InventoryTab; wait 0.5; tap @InventoryItem; tap @QAFillSelected"};
  Run(QAUnlockScript(), false);
  if (!IsShown("QAPanel")) hands_.Fail("The testers' panels do not come out.");
  Run(kUses[Below(std::size(kUses))], false);
  // Play takes a panel still on the screen for a fault, so they are put away here.
  Run("tap @QAHide; frames 2", false);
}

}  // namespace kelmo
