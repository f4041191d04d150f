/*
 * Plays scripted finger input against the inventory panel and checks what it leaves in the world.
 * A test stocks the inventory with Own, opens the panel with kOpen and runs further scripts
 * through Do. It then reads back Built for the jellies by cell, Placed for the objects, or the
 * scene itself for what is on show. In a script, a number after a control's name picks among
 * controls of that name, counting from 1. The tests of layout repeat their steps on several screen
 * sizes.
 */
#include "characters/objects/jelly_object.h"
#include "characters/objects/jobject_hub.h"
#include "characters/objects/jobject_view.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/screen.h"
#include "engine/models/models.h"
#include "engine/scene/scenes.h"
#include "interface/gui/gui_camera.h"
#include "interface/gui/gui_manager.h"
#include "interface/gui/toolbar/gui_toolbar.h"
#include "interface/inventory/inventory_item.h"
#include "support/finger_play.h"
#include "world/groups/jelly_group_controller.h"
#include "world/jellies.h"

namespace kelmo {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class InventoryPanel : public FingerPlay {
 protected:
  // The toggle works both ways, so playing this while the panel is open would shut it.
  static constexpr const char* kOpen = "tap @InventoryToggle; wait 1";

  void OwnEveryKind() {
    // The order matters to the tests below: they expect Magic and Crumbling as the first two items
    // and TransparentMagic at the very end of the list.
    Own({Magic, Crumbling, Sticky, Water, Brick, Bouncy, Transport, Dance, ConveyorUL, ConveyorDR, SuperBounce,
         TransparentMagic});
  }
};

TEST_F(InventoryPanel, JelliesAndObjectsAreDraggedOutAsOftenAsWanted) {
  Own({Brick}, {JObjectType::Chair});
  Do(kOpen);
  Do("drag @InventoryItem cell:-4,3; wait 1; drag @InventoryItem cell:-3,3");
  EXPECT_EQ(Built(), Of(Brick, {{-4, 3}, {-3, 3}}));

  Do("tap @InventoryTab/2; wait 0.5; drag @InventoryItem cell:1,3; wait 1; drag @InventoryItem cell:2,3; wait 1");
  // This chair is carried out to (3, 3) but brought back over the panel before the finger lifts,
  // so it must not be placed. The next step drags a chair already in the world, from (1, 3) to
  // (-1, 4).
  Do("down 0 @InventoryItem; frames 2; move 0 cell:3,3 20; move 0 @InventoryItem/3 20; up 0; wait 1");
  Do("drag cell:1,3 cell:-1,4");
  EXPECT_THAT(Placed(), testing::UnorderedElementsAre(JObjectRecord{JObjectType::Chair, {-1, 4}},
                                                      JObjectRecord{JObjectType::Chair, {2, 3}}));
}

TEST_F(InventoryPanel, TheJellyThatReplacesOneDroppedIsOnItsItemAtOnce) {
  Own({Brick});
  Do(kOpen);
  auto& item = *Scenes::Find("InventoryItem")->Get<InventoryJellyItem>();
  const JellyGroupController& before = item.JellyGroupController();
  // Position and scale are copied before the drop, because afterwards `before` serves only for
  // comparing addresses.
  const Vector2 onItem = before.Position();
  const float scale = before.Scale;

  // Just one frame passes after the release, so a replacement that arrived late or grew into place
  // would fail the checks below.
  Do("down 0 @InventoryItem; frames 2; move 0 cell:-4,3 20; up 0; frames 1");
  const JellyGroupController& fresh = item.JellyGroupController();
  EXPECT_NE(&fresh, &before);
  EXPECT_EQ(fresh.Position(), onItem);
  EXPECT_EQ(fresh.Scale, scale) << "not swelling in";
}

TEST_F(InventoryPanel, TheItemPickedThereIsPlacedByTapsEvenWhenItIsShut) {
  Own({Brick, Water}, {JObjectType::Chair});
  Do(kOpen);
  // The first tap comes before anything is picked and builds nothing, which is why (-5, 3) is
  // missing from the expected cells. The last one comes after the panel is shut and still places
  // Water.
  Do("tap cell:-5,3; tap @InventoryItem/2; tap cell:-4,3; tap @InventoryToggle; wait 1; tap cell:-3,3");
  EXPECT_THAT(Driver::Find("InventoryItem"), IsEmpty());
  EXPECT_EQ(Built(), Of(Water, {{-4, 3}, {-3, 3}}));

  Do(kOpen);
  Do("tap @InventoryTab/2; tap @InventoryItem; tap cell:1,3");
  EXPECT_THAT(Placed(), ElementsAre(JObjectRecord{JObjectType::Chair, {1, 3}}));

  Do("tap @PaintTool; wait 1; tap cell:-5,4");
  EXPECT_THAT(Driver::Find("InventoryTab"), IsEmpty()) << "another item shuts it";
  EXPECT_EQ(Built().at({-5, 4}), CompoundType(Water)) << "picking an object leaves the paint as it was";
}

TEST_F(InventoryPanel, AFlingScrollsToTheEndAndSpringsBackIntoRange) {
  OwnEveryKind();
  Do(kOpen);
  // The finger runs 450 pixels along the list in 6 frames, and the wait gives the list time to
  // spring back. Nothing may be built, since a scroll must not pull a jelly out of its item.
  Do("down 0 px:1220,550; frames 1; move 0 px:1220,100 6; up 0; wait 4");
  EXPECT_THAT(Built(), IsEmpty());
  Do("drag px:1220,557 cell:-4,3");
  EXPECT_EQ(Built(), Of(TransparentMagic, {{-4, 3}}));
}

TEST_F(InventoryPanel, ASecondFingerCannotTakeTheItemThatIsBeingDragged) {
  OwnEveryKind();
  Do(kOpen);
  // Finger 1 presses the item that finger 0 is already dragging, and its own drag must yield
  // nothing.
  Do("down 0 @InventoryItem; frames 1; move 0 cell:-4,3 10; down 1 @InventoryItem; frames 1; move 1 px:700,53 10; up "
     "1");
  // A different item is free for finger 1, so two drags run at once. Pressing the toggle with a
  // third finger must not cost either of them its jelly.
  Do("frames 1; down 1 @InventoryItem/2; frames 1; move 1 cell:1,3 10; down 2 @InventoryToggle; wait 1");
  Do("up 0; up 1; up 2");
  EXPECT_EQ(Built(), (Cells{{{-4, 3}, CompoundType(Magic)}, {{1, 3}, CompoundType(Crumbling)}}));
}

TEST_F(InventoryPanel, TheSixteenthPatternPushesOutTheOneUsedLongestAgo) {
  std::vector<CompoundType> patterns;
  // The patterns differ in their last part alone, so each one can be told from the rest.
  for (int kind = 1; kind <= 15; ++kind) patterns.emplace_back(Water, Water, Dance, static_cast<JellyType>(kind));
  Own({}, {}, patterns);
  Do(kOpen);
  // Dragging the first pattern out counts as using it, while tapping the second merely picks it.
  // That leaves patterns[1] as the one to go.
  Do("tap @InventoryTab/5; wait 0.5; drag @InventoryItem cell:-4,3; tap @InventoryItem/2");
  // Red dropped on Grass in the same cell makes the sixteenth pattern.
  Do("drag @GrassItem cell:1,3; wait 0.6; drag @RedItem cell:1,3");

  const auto kept = Owned()->PatternJellies.AllValuesAsList();
  EXPECT_THAT(kept, testing::AllOf(Contains(patterns[0]), testing::Not(Contains(patterns[1])),
                                   Contains(CompoundType(Red, Grass))));
  Do(kOpen);
  // With patterns[1] gone, patterns[2] has moved up to be the second item.
  Do("tap cell:-2,4; drag @InventoryItem/2 cell:3,3");
  const Cells built = Built();
  EXPECT_FALSE(built.contains({-2, 4})) << "the pattern that was picked has gone";
  EXPECT_EQ(built.at({3, 3}), patterns[2]);
}

TEST_F(InventoryPanel, WhatTheGameDoesNotKnowIsKeptButNotShown) {
  const auto strangeKind = static_cast<JellyType>(99);
  const auto strangeObject = static_cast<JObjectType>(999);
  Own({strangeKind, Brick}, {strangeObject});
  Do(kOpen);
  // One unknown jelly and one unknown object give two log entries.
  EXPECT_EQ(State().log.size(), 2);
  EXPECT_EQ(Driver::Find("InventoryItem").size(), 1);
  EXPECT_THAT(Owned()->JellyTypes, Contains(strangeKind));
  EXPECT_THAT(Owned()->JObjectTypes, Contains(strangeObject));
}

// Each object is drawn whole on its disc, and a list at rest at either end has no item half under the toolbar.
TEST_F(InventoryPanel, EveryThingLiesWholeOnItsDiscAndNoItemRestsHalfUnderTheToolbar) {
  std::vector<JObjectType> everything;
  for (int type = 1; type <= kJObjectTypeCount; ++type) everything.push_back(static_cast<JObjectType>(type));
  // Half the width of the slot's mesh, which is the radius of the disc.
  const float disc = Models::CardMesh("interface/toolbar", "Slot")->LocalBounds().Size().x / 2;

  // Works in two passes. The first gathers the active items and checks them against the toolbar,
  // and the second measures each icon against the nearest of those items, so at least one item has
  // to be on show.
  const auto expectRestingWhole = [&](std::string_view where) {
    const float toolbarTop =
        GUICamera::Instance()->GetFrustum().YMin() + Jellies::GuiManager().Toolbar->RightBounds().height;
    std::vector<const InventoryItem*> items;
    Scenes::All().ForEachInChildren<InventoryItem>([&](const InventoryItem& item) {
      if (!item.Object().IsActive() || item.Object().Name() != "InventoryItem") return;
      items.push_back(&item);
      const Bounds slot = item.Bounds();
      // Back from beyond an end the list may come to rest a little short of it.
      const float under = toolbarTop - slot.min.y;
      // An item fails when more than a fifth of its height is below the toolbar's top while it
      // also sticks out above it. For a height of 1, lying 0.5 under fails, 0.15 under passes, and
      // an item wholly under passes too.
      EXPECT_FALSE(under > 0.2f * slot.Size().y && slot.max.y > toolbarTop + 0.01f)
          << where << ": an item is half under the toolbar";
    });
    Scenes::All().ForEachInChildren<JObjectView>([&](const JObjectView& view) {
      // Views that the game camera draws belong to the world, not to the panel.
      if (!view.Object().IsActive() || view.InGameCamera()) return;
      const Bounds icon = TotalBounds(view.Object());
      const auto nearest = std::ranges::min(items, {}, [&](const InventoryItem* item) {
        return glm::distance(Vector2(item->Object().Position()), Vector2(icon.Center()));
      });
      const Vector2 centre(nearest->Object().Position());
      // The farthest the icon extends from the disc's centre along each axis. With the centre at 0
      // and an icon from -0.3 to 0.4, the reach is 0.4.
      const Vector2 reach = glm::max(centre - Vector2(icon.min), Vector2(icon.max) - centre);
      EXPECT_LE(std::max(reach.x, reach.y), disc + 0.005f)
          << where << ": the " << view.RootObject()->Blueprint()->Name << " reaches out of its disc";
    });
  };

  for (const glm::ivec2& size : {glm::ivec2(1024, 768), {1280, 720}, {2340, 1080}}) {
    options.size = size;
    Own({Brick}, everything);
    Do(kOpen);
    for (int tab = 2; tab <= 5; ++tab) {
      const std::string where = fmt::format("tab {} at {}x{}", tab, size.x, size.y);
      Do(fmt::format("tap @InventoryTab/{}; wait 0.5", tab));
      expectRestingWhole(where + ", at the top");
      const Vector2 strip = Driver::Find("InventoryItem").front();
      for (int fling = 0; fling < 6; ++fling) {
        // On a screen 720 high each fling runs from 576 to 72. Several follow one another so that
        // a long list gets to its end.
        Do(fmt::format("down 0 px:{0},{1}; frames 1; move 0 px:{0},{2} 6; up 0; wait 0.3", strip.x, 0.8f * size.y,
                       0.1f * size.y));
      }
      Do("wait 4");
      expectRestingWhole(where + ", at the end");
    }
  }
}

TEST_F(InventoryPanel, NoControlOverlapsAnotherOnAnyShapeOfScreen) {
  for (const glm::ivec2& size : {glm::ivec2(1024, 768), {1280, 720}, {1560, 720}}) {
    options.size = size;
    Own({Brick}, {}, {CompoundType(Red, Grass)});
    Do(kOpen);
    std::vector<Vector2> centres;
    for (const char* name :
         {"PaintTool", "DeleteTool", "ScrollBall", "GrassItem", "RedItem", "YellowItem", "InventoryToggle",
          "HomeButton", "ZoomButton", "PhotoButton", "CharacterBarToggle", "InventoryTab", "InventoryItem"})
      std::ranges::copy(Driver::Find(name), std::back_inserter(centres));
    // The count comes first, because a control that was not found would otherwise drop out of the
    // distance check unnoticed. Some of the names match several controls.
    ASSERT_EQ(centres.size(), 18) << size.x;

    // A width of 1280 gives a cell of about 91, so centres must be more than about 73 apart.
    const float cell = Screen::Size().x / 14;
    for (size_t i = 0; i < centres.size(); ++i)
      for (size_t j = 0; j < i; ++j)
        EXPECT_GT(glm::distance(centres[i], centres[j]), 0.8f * cell) << size.x << ": " << i << ", " << j;
  }
}

}  // namespace
}  // namespace kelmo
