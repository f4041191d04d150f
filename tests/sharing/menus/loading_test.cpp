/*
 * Steps through the loading scene to see when it gives way to the next one, how its figure changes
 * looks, and that a clip without the change of look is refused. The timing tests depend on
 * counting frames from the moment the scene is up, which the fixture waits for.
 */
#include "sharing/menus/loading.h"

#include <set>

#include "content/menus/menu_scenes.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/scenes.h"
#include "support/asset_root.h"
#include "support/play.h"

namespace kelmo {
namespace {

class Loading : public Play {
 protected:
  void SetUp() override {
    OpenScene("Loading");
    Do("until Loading");
  }

  static LoadingAnimation& Figure() { return *Scenes::All().GetInChildren<LoadingAnimation>(); }
};

TEST_F(Loading, EndsInTheFirstLoopWhileTheFigureIsOutOfSight) {
  float lastWidth = 1;
  int frames = 0;
  // The scene's name is checked before the figure is looked up, because the figure goes with its
  // scene. The limit of 600 keeps a wait that never ends from hanging the test.
  for (; Scenes::ActiveName() == "Loading" && frames < 600; ++frames) {
    lastWidth = Figure().Object().Scale().x;
    Game().Frames(1);
  }
  EXPECT_GT(frames, 60);
  EXPECT_LT(frames, 90);
  EXPECT_NEAR(lastWidth, 0, 0.01);
}

TEST_F(Loading, EndsWhenEveryFrameIsSlow) {
  // The engine is run directly with its own clock here: 60 frames of a quarter second make 15
  // seconds, in steps far longer than usual.
  Time::Reading clocks{.step = 0.25};
  for (int frame = 0; frame < 60; ++frame) {
    clocks.realSeconds += clocks.step;
    Game().GetEngine().RunFrame(clocks, Engine::Drawing::None);
  }
  EXPECT_EQ(Scenes::ActiveName(), "Game");
}

TEST_F(Loading, ShowsEveryLookBeforeAnyComesAgain) {
  // The rounds follow on without a reset, so a look that came back early would leave a round's set
  // short.
  for (int round = 0; round < 3; ++round) {
    std::set<const Material*> seen;
    for (size_t i = 0; i < Figure().Materials.size(); ++i) {
      seen.insert(Figure().Object().Get<MeshRenderer>()->SharedMaterial().get());
      Figure().changeMaterial();
    }
    EXPECT_EQ(seen.size(), Figure().Materials.size());
  }
}

TEST_F(Play, ALoadingClipThatWouldNeverEndTheWaitIsRefused) {
  namespace fs = std::filesystem;
  OpenEmptyStage();
  std::string clip = Assets::ReadText("clips/menus/loading.txt");
  // Overwriting the first letter hides the name from the next search, which is what ends this
  // loop, and keeps the clip's length.
  for (size_t at = 0; (at = clip.find("changeMaterial")) != std::string::npos;) clip[at] = 'x';

  const fs::path assets = Data() / "assets";
  fs::create_directory(assets);
  // The clips folder is not linked, since writing the changed clip through a link would alter the
  // shipped one.
  for (const fs::path& folder : fs::directory_iterator(Assets::Root())) {
    if (folder.filename() != "clips") fs::create_symlink(folder, assets / folder.filename());
  }
  ASSERT_TRUE(ReplaceFile(assets / "clips/menus/loading.txt", AsBytes(clip)));
  const AssetsFrom clipped(assets);
  EXPECT_THAT([] { BuildLoadingBackdrop(); },
              testing::ThrowsMessage<AssetError>(testing::HasSubstr("needs a looping clip")));
}

}  // namespace
}  // namespace kelmo
