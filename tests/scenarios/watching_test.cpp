/*
 * Checks what the player reports about a running game: music, log lines, the cover's movie, the
 * frame count and quitting. One test measures a picture instead, to find how wide the gate is
 * drawn. Changes to the shared options come before the OpenScene or Launch that is to use them, so
 * each round of a loop sets them first and then starts a scene.
 */
#include <gmock/gmock.h>

#include "engine/io/preferences.h"
#include "support/play.h"

namespace kelmo {
namespace {

using testing::Contains;
using testing::Not;

// What the scripted player shows of the game beyond its pictures.
using Watching = Play;

TEST_F(Watching, TheMusicKeepsItsPlaceWhenTheCameraClimbsIntoTheSky) {
  OpenWorld();
  const GameReport::Music onTheGround = State().music.value();
  EXPECT_EQ(onTheGround.track, "music/outdoors_normal.ogg");
  EXPECT_FLOAT_EQ(onTheGround.volume, 0.22f);
  Do("wait 1");
  // The position counts samples, 44100 for each second waited, and the match is exact because it
  // is the script that moves time on.
  EXPECT_EQ(State().music->position, onTheGround.position + 44100);

  for (int climb = 0; climb < 5; ++climb) Do("drag px:640,100 px:640,700 20");
  // Read right after the climb, while the sky track is between silence and its full 0.22; waiting
  // first would miss the fade.
  const GameReport::Music crossing = State().music.value();
  EXPECT_EQ(crossing.track, "music/outdoors_sky.ogg");
  EXPECT_GT(crossing.volume, 0);
  EXPECT_LT(crossing.volume, 0.22f) << "still fading in";
  Do("wait 2");
  EXPECT_FLOAT_EQ(State().music->volume, 0.22f);

  Preferences::SetInt("music_enabled", 0);
  Do("pause; resume; frames 2");
  EXPECT_EQ(State().music, std::nullopt);
}

TEST_F(Watching, InfoLinesAreLoggedOnlyWhenAskedFor) {
  const std::string lookUp = "Getting components for platform VIMO_STORE";
  // The round without info lines comes first, so that no line from the other round can be in its
  // log.
  for (const bool withInfo : {false, true}) {
    options.logInfo = withInfo;
    OpenScene("WorldSelect");
    Do("wait 1");
    if (withInfo)
      EXPECT_THAT(State().log, Contains(lookUp));
    else
      EXPECT_THAT(State().log, Not(Contains(lookUp)));
  }
}

TEST_F(Watching, TheCoverNamesTheIntroMovieThatFitsTheScreen) {
  // Two of the sizes are 1280 wide and still name different movies, so the height counts too.
  for (const auto& [size, movie] : {std::pair{glm::ivec2(1280, 720), "VimoKelmo_Medium.mp4"},
                                    {glm::ivec2(1280, 900), "VimoKelmo_High.mp4"},
                                    {glm::ivec2(900, 600), "VimoKelmo_Low.mp4"}}) {
    options.size = size;
    Launch();
    Do("wait 0.5");
    const GameReport state = State();
    EXPECT_EQ(state.cover, "movie");
    EXPECT_EQ(state.movie, movie) << size.x << "x" << size.y;
  }
}

TEST_F(Watching, AWorldIsSeenFromItsFirstFrame) {
  OpenWorld(7);
  // The first run is closed before a second driver opens world 7 from the same data folder.
  Close();
  Driver again({.data = Data(), .world = 7, .skipPixels = true});
  ASSERT_TRUE(again.Execute("until Game").ok);
  const GameReport first = again.State();
  EXPECT_EQ(first.frame, 1);
  EXPECT_EQ(first.world, 7);
  EXPECT_EQ(first.characters.size(), 3U);
}

TEST_F(Watching, TheGateIsAsLargeAsTheScreensDotsAllow) {
  // The widest row of the gate's paper: the screen behind it is shaded, and its words are dark.
  const auto paperWidth = [](const Image& shot) {
    int widest = 0;
    for (int y = 0; y < shot.Height(); ++y) {
      int width = 0;
      for (int x = 0; x < shot.Width(); ++x) {
        const Color32 pixel = shot.At(x, y);
        width += pixel.r > 240 && pixel.g > 230 && pixel.b > 200 ? 1 : 0;
      }
      widest = std::max(widest, width);
    }
    return widest;
  };
  options.size = {1280, 900};
  // The screen stays 1280 wide in both rounds; at 320 dots an inch the paper is twice as wide as
  // at 0.
  for (const auto& [dpi, width] : {std::pair{320.f, 1160}, {0.f, 580}}) {
    options.dpi = dpi;
    OpenScene("WorldSelect");
    Do("wait 5; tap @SettingsTile; frames 10");
    ASSERT_TRUE(State().gate);
    EXPECT_NEAR(paperWidth(Game().Shot()), width, 30) << dpi << " dots an inch";
  }
}

TEST_F(Watching, QuittingEndsTheFrames) {
  OpenScene("WorldSelect");
  Do("wait 2");
  EXPECT_TRUE(Game().Execute("key escape").json.ends_with(R"("quit":true})"));
  const int last = State().frame;
  // A second of waiting and a tap would normally add frames, so an unchanged count shows that the
  // game has stopped.
  Do("wait 1; tap px:640,360");
  EXPECT_EQ(State().frame, last);
}

}  // namespace
}  // namespace kelmo
