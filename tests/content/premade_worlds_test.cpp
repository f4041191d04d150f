/*
 * Opens each premade world in the running game and checks that it is fit to start with. One test
 * waits a second, compares the characters with where the stored world puts them, checks the joins
 * of the jellies in both realms and goes through the door. The other two look at the opening view;
 * PlayThings and Controls turn what two different cameras show into rectangles in screen pixels,
 * so that they can be compared. Each test adds the tutorial world to the list of names, since it
 * is handed over apart from them.
 */
#include <gmock/gmock.h>

#include "characters/character/jcharacter_controller.h"
#include "characters/character/jcharacter_manager.h"
#include "characters/objects/jelly_object.h"
#include "characters/objects/jobject_view.h"
#include "characters/objects/kinds/door_object.h"
#include "content/menus/menu_scenes.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/screen.h"
#include "engine/pictures/image.h"
#include "engine/scene/scenes.h"
#include "interface/gui/gui_manager.h"
#include "support/menu_play.h"
#include "world/camera/game_camera.h"
#include "world/jellies.h"
#include "world/jelly/jelly_manager.h"
#include "world/model/realm.h"
#include "world/model/world.h"

namespace kelmo {
namespace {

// Equal kinds join along the axes, and diagonally only inside a square of four.
int ExpectedConnections(JellyManager& grid, Vector2i cell, const Jelly& jelly) {
  const auto same = [&](int x, int y) {
    return jelly.SameAsJelly(grid.JellyAtPosition((cell + Vector2i(x, y)).ToVector2()));
  };
  int mask = 0;
  for (const int direction : Jelly::AllConnections) {
    const auto [x, y] = JellyConnectionExtensions::OffsetFromConnection(direction);
    // For a neighbour along an axis, one of the last two tests falls on the cell itself and the
    // other repeats the first. For (1, 1) they ask for the cells at (1, 0) and (0, 1) too, which
    // makes the square of four.
    if (same(x, y) && same(x, 0) && same(0, y)) mask |= direction;
  }
  return mask;
}

void ExpectJoinedByTheRule(Realm& realm, int middleY) {
  for (Vector2i cell(-34, middleY - 16); cell.Y < middleY + 16; ++cell.Y) {
    for (cell.X = -34; cell.X < 34; ++cell.X) {
      const std::optional<Jelly> jelly = realm.JellyManager().JellyAtPosition(cell.ToVector2());
      if (!jelly) continue;
      // A failed ASSERT_EQ leaves this helper only, so a realm reports its first wrong cell and
      // the test goes on.
      ASSERT_EQ(jelly->Connections, ExpectedConnections(realm.JellyManager(), cell, *jelly)) << cell.X << "," << cell.Y;
    }
  }
}

class PremadeWorlds : public MenuPlay {
 protected:
  void TakePimboThroughTheDoor() {
    const Vector2 doorstep = Scenes::All().GetInChildren<DoorObject>()->RootObject()->Collider().Position();
    Jellies::CharacterManager().GetCharacterController(0)->Collider().SetPosition(doorstep + Vector2(0.5f, 0));
    // A tap by name fails for something off the screen, so the view has to be at the door before
    // the popup is tapped.
    GameCamera::Instance()->SetCurrentPosition(doorstep + Vector2(0, 2));
    Do("wait 1; tap @DoorPopup; wait 2");
    EXPECT_EQ(State().realm, World::InsideRealmId);
    // The character stood 0.5 from the doorstep, and it has to come out at about the same place in
    // the other realm.
    EXPECT_LT(glm::distance(Jellies::CharacterManager().GetCharacterController(0)->Position(), doorstep), 0.6);
  }
};

TEST_F(PremadeWorlds, EachIsWholeAndAtRestWithARoomAndAThumbnailOfItsOwn) {
  auto [tutorial, names] = LoadPremadeWorldsPattern();
  names.push_back(tutorial);
  // The default picture is in the list from the start, so a world that still has it fails just as
  // two that share one.
  std::vector<Image> thumbnails{Image::Load("art/default_screenshot.png")};

  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const Image thumbnail = Image::Load("PremadeWorlds/" + name + "/screenshot.png");
    EXPECT_EQ(std::ranges::count(thumbnails, thumbnail), 0);
    thumbnails.push_back(thumbnail);

    OpenEmptyStage();
    const int64_t id = DataManager::NewWorldFromPremade(name);
    ASSERT_NE(id, 0);
    // auto makes a copy, taken before the world is opened, so it keeps the starting positions
    // while the game runs.
    const auto placed = DataManager::LoadWorld(id)->CharacterManager().Characters;
    OpenWorld(id);
    Do("wait 1");
    const GameReport report = State();
    EXPECT_THAT(report.log, testing::IsEmpty());
    ASSERT_EQ(report.characters.size(), placed.size());
    // The id serves as the index into placed, so the stored characters have to be in the order of
    // their ids.
    for (const auto& character : report.characters)
      EXPECT_LT(glm::distance(Vector2(character.x, character.y), placed[character.id].Position), 0.05) << character.id;

    World& world = Jellies::CurrentWorld();
    for (Realm* realm : {&world.OutdoorRealm(), &world.InsideRealm()})
      ExpectJoinedByTheRule(*realm, FloorToInt(world.CameraPosition().y));
    TakePimboThroughTheDoor();
  }
}

// The longest screen is the lowest: if its view holds what a world has built and the ground that its friends stand on,
// above the toolbar and under some sky, every other screen's does as well.
TEST_F(PremadeWorlds, EachOpensOnAllItHasBuiltAndTheGroundBelowAtTheLongestScreen) {
  constexpr float kToolbarShareOfWidth = 0.09f;  // How high the toolbar is, for the screen's width.
  constexpr float kGroundToSee = 0.3f;
  constexpr float kSkyToSee = 0.3f;
  // Driver takes the screen size in its constructor, so the size is set before the stage is
  // opened.
  options.size = {2340, 1080};
  auto [tutorial, names] = LoadPremadeWorldsPattern();
  names.push_back(tutorial);

  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    OpenEmptyStage();
    OpenWorld(DataManager::NewWorldFromPremade(name));
    const Rect view = GameCamera::Instance()->GetFrustum();
    // At 2340 by 1080 the view is 0.46 times as high as it is wide, so 0.09 of the width is about
    // a fifth of the height.
    const float toolbarTop = view.Min().y + kToolbarShareOfWidth * view.Size().x;
    float ground = view.Max().y;
    for (const auto& character : State().characters) {
      EXPECT_GT(character.x, view.Min().x) << character.id;
      EXPECT_LT(character.x, view.Max().x) << character.id;
      EXPECT_GT(character.y, toolbarTop + kGroundToSee) << character.id;
      ground = std::min(ground, character.y);
    }
    for (Vector2i cell(FloorToInt(view.Min().x), RoundToInt(ground)); cell.X < view.Max().x; ++cell.X) {
      // Four rows above the view are searched as well, so a build that sticks out at the top is
      // found and fails.
      for (cell.Y = RoundToInt(ground); cell.Y < view.Max().y + 4; ++cell.Y) {
        if (Jellies::JellyManager().JellyAtPosition(cell.ToVector2() + 0.5f))
          EXPECT_LE(static_cast<float>(cell.Y + 1), view.Max().y - kSkyToSee) << cell.X << "," << cell.Y;
      }
    }
  }
}

struct Seen {
  std::string what;
  Rect area;  // In screen pixels.
};

Rect OnScreen(const Camera& camera, const Bounds& bounds) {
  return Rect::MinMax(Vector2(camera.WorldToScreen(bounds.min)), Vector2(camera.WorldToScreen(bounds.max)));
}

// What a child plays with in the opening view: the friends, the objects and the builds that stand on the ground the
// friends stand on, jelly by jelly. A jelly of a build that runs on past the edge of the view reaches over it.
std::vector<Seen> PlayThings() {
  const Camera& camera = *Camera::Main();
  std::vector<Seen> things;
  // Starts above any height, so the first active friend sets it and the lowest one decides.
  float ground = std::numeric_limits<float>::max();
  for (int id = 0; id < JCharacterManager::CHARACTER_COUNT; ++id) {
    const JCharacterController* character = Jellies::CharacterManager().GetCharacterController(id);
    if (!character || !character->Object().IsActive()) continue;
    things.push_back({character->Object().Name(), OnScreen(camera, TotalBounds(character->Object()))});
    ground = std::min(ground, character->Position().y);
  }
  Scenes::All().ForEachInChildren<JObjectView>([&](const JObjectView& view) {
    const JellyObject* object = view.RootObject();
    if (!view.Object().IsActive() || !object || !view.InGameCamera()) return;
    things.push_back({fmt::format("the {} at {}", object->Blueprint()->Name, object->GridPosition().ToString()),
                      OnScreen(camera, TotalBounds(view.Object()))});
  });

  const Rect view = GameCamera::Instance()->GetFrustum();
  const auto jellyAt = [](Vector2i cell) { return Jellies::JellyManager().JellyAtPosition(cell.ToVector2() + 0.5f); };
  for (Vector2i cell(FloorToInt(view.XMin()), RoundToInt(ground)); cell.Y < view.YMax(); ++cell.Y) {
    for (cell.X = FloorToInt(view.XMin()); cell.X < view.XMax(); ++cell.X) {
      if (!jellyAt(cell)) continue;
      Bounds bounds{Vector3(cell.ToVector2(), 0), Vector3(cell.ToVector2() + 1.f, 0)};
      // No step leads down, so ground that runs on under the view does not count as cut.
      for (const Vector2i step : {Vector2i(1, 0), {-1, 0}, {0, 1}}) {
        const Vector2 middle = (cell + step).ToVector2() + 0.5f;
        // Say the view ends at x = 10 and cells 9 and 10 are filled. The middle of cell 10, at
        // 10.5, is out of view, so cell 9 grows to reach it, crosses the edge and is reported as
        // cut.
        if (!view.Contains(middle) && jellyAt(cell + step)) bounds.Encapsulate(Vector3(middle, 0));
      }
      things.push_back({fmt::format("the jelly at {}", cell.ToString()), OnScreen(camera, bounds)});
    }
  }
  return things;
}

// The buttons in the corners, and the toolbar with its ball.
std::vector<Seen> Controls() {
  const Camera& camera = Jellies::GuiManager().Camera();
  std::vector<Seen> controls;
  for (const std::string_view name :
       {"HomeButton", "CharacterBarToggle", "ZoomButton", "PhotoButton", "AlbumButton", "PaintTool", "DeleteTool",
        "ScrollBall", "BackgroundPlate", "GrassItem", "RedItem", "YellowItem", "InventoryToggle"}) {
    Scenes::All().Walk([&](const SceneObject& object) {
      if (object.IsActive() && object.Name() == name)
        controls.push_back({std::string(name), OnScreen(camera, TotalBounds(object))});
    });
  }
  return controls;
}

TEST_F(PremadeWorlds, EachOpensWithAllItsThingsWholeAndClearOfTheControlsOnEveryShape) {
  auto [tutorial, names] = LoadPremadeWorldsPattern();
  names.push_back(tutorial);
  for (const glm::ivec2& size : {glm::ivec2(1024, 768), {1280, 720}, {2340, 1080}}) {
    options.size = size;
    for (const std::string& name : names) {
      SCOPED_TRACE(fmt::format("{} at {}x{}", name, size.x, size.y));
      OpenEmptyStage();
      OpenWorld(DataManager::NewWorldFromPremade(name));
      const Rect screen = Rect::At({}, Screen::Size());
      // The extra 2 is one pixel on each side.
      const Rect edges = Rect::Around(screen.Center(), screen.Size() + 2.f);  // A thing may touch them.
      std::vector<Seen> controls = Controls();
      std::erase_if(controls, [&](const Seen& control) { return !control.area.Overlaps(screen); });
      // Thirteen names were asked for and twelve must be on the screen. The count also keeps a
      // control whose name has changed from dropping out of the test unnoticed.
      ASSERT_EQ(controls.size(), 12);
      for (const auto& [thing, area] : PlayThings()) {
        if (!area.Overlaps(screen)) continue;
        EXPECT_TRUE(edges.Contains(area.Min()) && edges.Contains(area.Max())) << thing << " is cut at the edge";
        for (const auto& [control, covers] : controls)
          EXPECT_FALSE(area.Overlaps(covers)) << thing << " is under the " << control;
      }
    }
  }
}

}  // namespace
}  // namespace kelmo
