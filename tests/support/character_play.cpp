/*
 * Builds a small level from rows of text and steers a hero through it with the on-screen controls.
 * Course comes first, as it places the hero and enters the character mode that the controls need.
 * The running helpers advance frame by frame and note the states seen and the greatest height, for
 * tests to check afterwards.
 */
#include "support/character_play.h"

#include <fmt/format.h>

#include "world/model/realm.h"

namespace kelmo {
namespace {

constexpr std::string_view kHeroes = "PMQ";
// In the order of JellyType; the grass is never painted.
constexpr std::string_view kJellies = "????mcs~#btd<>B";

// Left, Right and a control starting with A get fingers 0, 1 and 2, so they can be held together,
// and a release lifts the finger that pressed. The name must not be empty.
int FingerOn(std::string_view control) { return static_cast<int>(std::string_view("LRA").find(control[0])); }

}  // namespace

void CharacterPlay::Course(std::initializer_list<std::string_view> rows) {
  View().SetCurrentPosition({originX, 0});
  Do("frames 2");
  // The last row lies at -1, so three rows are at 1, 0 and -1. The cast comes before the
  // subtraction, which would wrap for a single row if done unsigned.
  auto y = static_cast<float>(rows.size()) - 2;
  for (const std::string_view row : rows) {
    float x = originX;
    for (const char cell : row) {
      if (const size_t jelly = kJellies.find(cell); jelly != std::string_view::npos) {
        Paint(static_cast<JellyType>(jelly), x, y);
      } else if (const size_t hero = kHeroes.find(cell); hero != std::string_view::npos) {
        hero_ = static_cast<int>(hero);
        Hero().SetPosition({x + 0.5f, y});
      } else if (cell == 'H') {
        Place(JObjectType::Ladder, x, y);
      }
      ++x;
    }
    --y;
  }
  View().SetCurrentPosition(Hero().Position());
  Do(fmt::format("wait 0.3; tap world:{},{}; wait 1.5", Hero().Position().x, Hero().Position().y + 0.8f));
  ASSERT_EQ(State().mode, "CharacterMode");
}

void CharacterPlay::Press(std::string_view control) {
  Do(fmt::format("down {} @{}Control", FingerOn(control), control));
}

void CharacterPlay::Release(std::string_view control) {
  Game().Up(FingerOn(control));
  Game().Frames(1);
}

void CharacterPlay::Hold(std::string_view control, float seconds) {
  Press(control);
  Run(seconds);
  Release(control);
}

void CharacterPlay::Run(float seconds) {
  // At least one frame runs, so Run(0) is a single step that still records state and height.
  for (int frame = 0; frame < std::max(1, RoundToInt(seconds * 60)); ++frame) {
    Game().Frames(1);
    statesSeen.insert(Hero().State());
    peak = std::max(peak, Where().y);
  }
}

void CharacterPlay::RunUntil(const std::function<bool()>& done, float seconds) {
  // The condition is asked before each frame and once more at the end, so it must bear being
  // called repeatedly.
  for (int frame = 0; frame < RoundToInt(seconds * 60) && !done(); ++frame) Run(0);
  EXPECT_TRUE(done()) << "still " << ToString(Hero().State()) << " at " << Where().x << ", " << Where().y;
}

void CharacterPlay::RunUntil(CharacterState state) {
  SCOPED_TRACE(ToString(state));
  RunUntil([&] { return Hero().State() == state; });
}

void CharacterPlay::WalkRightTo(float x) {
  Press("Right");
  RunUntil([&] { return Where().x >= x; });
  Release("Right");
  // The hero is given time to come to rest, so it may end up beyond x.
  Run(0.6f);
}

}  // namespace kelmo
