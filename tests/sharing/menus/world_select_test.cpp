/*
 * Walks through the title screen, the world grid and the start of new worlds as a player would,
 * with keys, taps and a pause and resume. The tests read the outcome from counts of named objects,
 * the saved data and the game state. The photo import tests build the menu scene with or without a
 * photo and reopen it as the game state moves on.
 */
#include <gmock/gmock.h>

#include "content/menus/menu_scenes.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/texture.h"
#include "engine/io/preferences.h"
#include "engine/scene/scenes.h"
#include "engine/sound/audio_source.h"
#include "sharing/menus/photo_import_tutorial_button.h"
#include "support/menu_play.h"

namespace kelmo {
namespace {

using Menus = MenuPlay;

bool IsMusicPlaying() { return Camera::Main()->Object().Get<AudioSource>()->IsPlaying(); }

TEST_F(Menus, TheBackKeyLeadsFromTheGridToTheTitleAndThenOut) {
  MakeWorlds(1);
  OpenStartScreen();
  EXPECT_EQ(Count("Letter1") + Count("Letter6") + Count("SettingsTile"), 3U);

  // The escape falls 0.3 seconds into the move to the grid, and so does the pause; neither may
  // turn it back or leave it half done.
  Do("tap @PlayButton; wait 0.3; key escape; pause; resume; wait 1");
  EXPECT_EQ(Count("WorldCell"), 1U) << "the key does nothing on the way";
  EXPECT_EQ(Count("SettingsTile"), 0U) << "a resume on the way does not bring the tiles along";

  Do("key menu; wait 1");
  EXPECT_EQ(Count("WorldCell"), 1U);
  Do("key escape; wait 2");
  EXPECT_EQ(Count("Letter1") + Count("PlayButton") + Count("SettingsTile"), 3U);
  EXPECT_FALSE(Game().GetEngine().IsQuitRequested());
  Do("key escape");
  EXPECT_TRUE(Game().GetEngine().IsQuitRequested());
}

TEST_F(Menus, TheMusicFollowsItsSettingAtEveryResume) {
  OpenStartScreen();
  EXPECT_TRUE(IsMusicPlaying());
  for (const int enabled : {0, 1}) {
    // The setting is changed while the music runs or rests, and takes effect at the resume.
    Preferences::SetInt("music_enabled", enabled);
    Do("pause; resume; frames 2");
    EXPECT_EQ(IsMusicPlaying(), enabled == 1);
  }
}

TEST_F(Menus, NewWorldsTakeThePremadeOnesInTurn) {
  OpenGrid();
  WorldSelect::PremadeWorldsPattern() = {"tutorial", {"a", "b", "c"}};
  EXPECT_EQ(WorldSelect::GetNextPremadeWorldName(), "tutorial");

  GameState::SetHasShownTutorial();
  // The name is the one at count minus one, modulo three and brought into 0 to 2: a count of 0
  // gives -1, which is c, and -7 gives -8, which is b. INT_MIN minus one does not fit an int, so
  // that case needs care in the arithmetic.
  for (const auto& [count, name] :
       {std::pair{1, "a"}, {2, "b"}, {3, "c"}, {4, "a"}, {0, "c"}, {-7, "b"}, {INT_MIN, "a"}}) {
    GameState::GetApplicationData().CreatedWorldsCount = count;
    EXPECT_EQ(WorldSelect::GetNextPremadeWorldName(), name) << count;
  }

  WorldSelect::PremadeWorldsPattern().Names.clear();
  GameState::GetApplicationData().CreatedWorldsCount = 5;
  // With no names to choose from, a world is still counted, and the new count of 6 is read back
  // from the saved data.
  EXPECT_EQ(WorldSelect::CreateNewWorld(), 0);
  EXPECT_EQ(DataManager::LoadApplicationData()->CreatedWorldsCount, 6);
}

TEST_F(Menus, TwoNewWorldsInOneSecondAreTwoWorlds) {
  OpenGrid();
  WorldSelect::EnterNewWorld(0);
  WorldSelect::EnterNewWorld(0);
  EXPECT_EQ(SavedWorlds(), 2U);
  Do("until Game");
  EXPECT_THAT(State().log, testing::IsEmpty());
}

class PhotoImport : public MenuPlay {
 protected:
  void OpenWithPhoto(bool hasPhoto) {
    OpenEmptyStage();
    // The scene is built later, when it is loaded, so the flag is captured by value.
    Scenes::Add("Menus", [hasPhoto] {
      BuildWorldSelectScene();
      Scenes::All().GetInChildren<PhotoImportTutorialButton>()->TutorialPhoto =
          hasPhoto ? std::make_shared<Texture>(Image(8, 8)) : nullptr;
    });
    Scenes::Load("Menus");
    Do("wait 1.5");
  }

  static bool IsOffered() {
    // Exactly one of the two buttons may be there, since one takes the other's place.
    EXPECT_EQ(Count("PlayButton") + Count("PhotoImportButton"), 1U);
    return Count("PhotoImportButton") == 1;
  }
};

TEST_F(PhotoImport, TakesThePlayButtonsPlaceOnceAfterTheTutorial) {
  OpenWithPhoto(true);
  EXPECT_FALSE(IsOffered());
  GameState::SetHasShownTutorial();
  OpenWithPhoto(false);
  EXPECT_FALSE(IsOffered()) << "with no photo it would lead nowhere";

  OpenWithPhoto(true);
  ASSERT_TRUE(IsOffered());
  // The tap leaves a photo waiting to be placed, which is why the button is gone when the menu
  // opens again.
  Do("tap @PhotoImportButton; until Loading");
  EXPECT_TRUE(GameState::HasPhotoToPlace());
  OpenWithPhoto(true);
  EXPECT_FALSE(IsOffered());
}

}  // namespace
}  // namespace kelmo
