#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "engine/graphics/graphics.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/screen.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture.h"
#include "engine/io/files.h"
#include "engine/io/log.h"
#include "engine/pictures/baked_picture.h"
#include "engine/scene/scenes.h"
#include "engine/text/text.h"
#include "support/asset_root.h"
#include "support/odd_pictures.h"
#include "support/stage_test.h"

namespace kelmo {
namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};

class Drawing : public StageTest {
 protected:
  static MeshRenderer& AddCard(const Vector3& position, Color32 color) {
    SceneObject& card = SceneObject::Create("Card");
    card.SetPosition(position);
    return card.Add<MeshRenderer>(Mesh::Quad(), Material::Card(nullptr, ToColor(color)));
  }

  static Color32 Middle(const Image& image) { return image.At(image.Width() / 2, image.Height() / 2); }
};

TEST_F(Drawing, BlendedCardsGoFarToNearAndOnlyTheirFrontsShow) {
  SceneObject::Create("Camera").Add<Camera>();
  MeshRenderer& near = AddCard({0, 0, 1}, kRed);
  AddCard({0, 0, 2}, kGreen);
  AddCard({0, 0, 0.5f}, {0, 0, 255, 255}).Object().SetLayer(Layer::UI);
  near.OwnMaterial().cullBack = true;
  near.Object().SetLocalScale({-1, 1, 1});
  EXPECT_EQ(Middle(Game().Shot()), kRed);
  near.Object().SetLocalEuler({0, 180, 0});
  EXPECT_EQ(Middle(Game().Shot()), kGreen);
}

TEST_F(Drawing, ATargetCanBeRenderedFromInsideAnotherCameraAndSeesTheSameList) {
  auto& screen = SceneObject::Create("Camera").Add<Camera>();
  auto& offscreen = SceneObject::Create("Offscreen").Add<Camera>();
  offscreen.SetEnabled(false);
  offscreen.target = std::make_shared<RenderTarget>(64, 64);
  const auto red = Material::Card(nullptr, ToColor(kRed));
  screen.PreCull.Subscribe(screen, [&] { Graphics::Draw(*Mesh::Quad(), Compose({0, 4, 1}), *red); });
  screen.PostRender.Subscribe(screen, [&] {
    offscreen.Render();
    Graphics::Tint(ToColor(kGreen));
  });
  EXPECT_EQ(Middle(Game().Shot()), kGreen);
  EXPECT_EQ(offscreen.target->ReadPixels().At(32, 57), kRed);
  EXPECT_EQ(Middle(offscreen.target->ReadPixels()), ToColor32(kBlack));
}

TEST_F(Drawing, AWayOfDrawingThatIsNewIsPreparedUnseenAndOnlyOnce) {
  // Even under a camera that clears nothing, and where no card covers it.
  SceneObject::Create("Camera").Add<Camera>().clear = Camera::Clear::Nothing;
  AddCard({4, 0, 1}, kRed);
  const Image before = Game().Shot();
  const std::vector<std::string> ways = Graphics::WaysOfDrawing(Scenes::ActiveName());
  ASSERT_EQ(ways.size(), 1U);
  EXPECT_TRUE(Graphics::PrepareDraws(ways)) << "it has been drawn already";

  // The same card, culling its back as well.
  std::istringstream words(ways[0]);
  std::string shader;
  std::string defines;
  uint32_t bits = 0;
  words >> shader >> defines >> bits;
  const std::vector<std::string> other{fmt::format("{} {} {}", shader, defines, bits | 1U << 2)};
  EXPECT_FALSE(Graphics::PrepareDraws(other));
  EXPECT_TRUE(Game().Shot() == before) << "the way was drawn where it shows";
  EXPECT_TRUE(Graphics::PrepareDraws(other));
  EXPECT_EQ(Graphics::WaysOfDrawing(Scenes::ActiveName()), ways) << "what is prepared is not what the scene drew";
}

// Each program holds memory in the graphics: a scene keeps only those that it is known to draw with. A scene that is
// asked for is built at the end of a frame, before its first draw.
TEST_F(Drawing, AProgramThatTheNextSceneDoesNotDrawWithIsGivenBackAndBuiltAgainTheSame) {
  const auto card = [] {
    SceneObject::Create("Camera").Add<Camera>();
    AddCard({0, 0, 1}, kRed);
  };
  Scenes::Add("Card", card);
  Scenes::Add("Empty", [] { SceneObject::Create("Camera").Add<Camera>(); });
  Scenes::Load("Card");
  Frame();
  const Image shown = Game().Shot();
  const int built = Shader::CompiledCount();
  ASSERT_GT(built, 0);

  Scenes::Load("Empty");
  Frame();
  EXPECT_EQ(Shader::CompiledCount(), 0);
  Scenes::Load("Card");
  Frame();
  EXPECT_TRUE(Game().Shot() == shown);
  Scenes::Load("Card");
  Frame();
  EXPECT_EQ(Shader::CompiledCount(), built) << "what the scene drew with the last time was given back";

  // What a scene prepares for the next one is kept for it, though it does not draw with it itself.
  Scenes::Add("Loader", [ways = Graphics::WaysOfDrawing("Card")] {
    SceneObject::Create("Camera").Add<Camera>();
    Graphics::PrepareDraws(ways);
  });
  Scenes::Add("Fresh", card);
  Scenes::Load("Loader");
  Frame();
  Game().Shot();  // Its frames prepare only when they fill pixels.
  ASSERT_EQ(Shader::CompiledCount(), built);
  Scenes::Load("Fresh");
  Frame();
  EXPECT_EQ(Shader::CompiledCount(), built) << "what was prepared for the next scene was given back";
}

TEST_F(Drawing, AScenesPicturesCanBeDecodedAgainAheadOfItsNextOpening) {
  constexpr std::array kPictures{"art/jellies/tiles.png", "art/jellies/patterns.png"};
  Scenes::Add("Pictures", [&] {
    for (const char* picture : kPictures) Texture::Load(picture);
  });
  Scenes::Load("Pictures");
  Frame();

  // However short the time, each call decodes one more; and each is the one that the scene will ask for.
  std::vector<std::shared_ptr<Texture>> kept;
  EXPECT_FALSE(Texture::Preload("Pictures", kept, 0));
  EXPECT_TRUE(Texture::Preload("Pictures", kept, 0));
  ASSERT_EQ(kept.size(), kPictures.size());
  for (size_t i = 0; i < kPictures.size(); ++i) EXPECT_EQ(kept[i], Texture::Load(kPictures[i]));

  // A scene that opens afresh remembers only what it uses from then on.
  Texture::ForgetUsedBy("Pictures");
  std::vector<std::shared_ptr<Texture>> none;
  EXPECT_TRUE(Texture::Preload("Pictures", none, 0));
  EXPECT_TRUE(Texture::Preload("NeverPlayed", none, 0));
  EXPECT_TRUE(none.empty());
}

// The scene shows one of two places each time, with pictures of their own: each is remembered under its place, and
// a place never shown yet gets what the scene used last.
TEST_F(Drawing, WhatASceneUsedIsRememberedForEachThingItShows) {
  std::string place = "tiles";
  Scenes::Add("Places", [&] {
    Texture::ForgetUsedBy("Places", place);
    Texture::Load(fmt::format("art/jellies/{}.png", place));
  });
  for (const char* shown : {"tiles", "patterns"}) {
    place = shown;
    Scenes::Load("Places");
    Frame();
  }
  const auto preloaded = [](std::string_view shown) {
    std::vector<std::shared_ptr<Texture>> kept;
    EXPECT_TRUE(Texture::Preload("Places", shown, kept, 1000));
    EXPECT_EQ(kept.size(), 1) << shown;
    return kept.size() == 1 ? kept[0] : nullptr;
  };
  // All are asked for before the test loads any itself, which the scene that plays would remember too.
  const std::array found{preloaded("tiles"), preloaded("patterns"), preloaded("elsewhere")};
  EXPECT_EQ(found[0], Texture::Load("art/jellies/tiles.png"));
  EXPECT_EQ(found[1], Texture::Load("art/jellies/patterns.png"));
  EXPECT_EQ(found[2], found[1]);
  EXPECT_TRUE(std::filesystem::exists(Folders::Current().cache / "preload" / "Places.tiles.txt"));
}

TEST_F(Drawing, WhatASceneUsedIsKeptForTheNextStartAndOnlyRealAssetsAreTakenBack) {
  Scenes::Add("Kept", [] {
    Texture::ForgetUsedBy("Kept");
    Texture::Load("art/jellies/patterns.png", {.repeat = true, .texelsPerUnit = 100});
  });
  Scenes::Load("Kept");
  Frame();
  const std::filesystem::path file = Folders::Current().cache / "preload" / "Kept.txt";
  EXPECT_EQ(AsText(ReadFile(file).value()), "art/jellies/patterns.png 1 1 1 100\n");

  // As a later start finds it, with lines that a stranger has added.
  std::ofstream(file, std::ios::app) << "art/missing.png 0 1 1 0\n../../etc/passwd 0 1 1 0\n"
                                        "art/jellies/tiles.png 0 1 1 -5\nart/jellies/tiles.png 0 1 1 0\n";
  std::filesystem::copy_file(file, file.parent_path() / "Restarted.txt");
  std::vector<std::shared_ptr<Texture>> kept;
  EXPECT_TRUE(Texture::Preload("Restarted", kept, 1000));
  ASSERT_EQ(kept.size(), 2);
  EXPECT_EQ(kept[0], Texture::Load("art/jellies/patterns.png", {.repeat = true, .texelsPerUnit = 100}));
  EXPECT_EQ(kept[1], Texture::Load("art/jellies/tiles.png"));
}

// A picture with smaller sizes is decoded at full size only for the draws that come close enough to need it. Until
// that is in, a draw takes the half size; from then on it looks exactly as if the full size had always been there.
class PictureSizes : public Drawing {
 protected:
  static constexpr std::string_view kPicture = "art/jellies/tiles.png";

  void SetUp() override {
    Drawing::SetUp();
    camera_ = &SceneObject::Create("Camera").Add<Camera>();
    card_ = &AddCard({0, 0, 1}, {255, 255, 255, 255});
  }

  // Drawn at its half size at scale 1, and at its full size at scale 4.
  TextureOptions Options() const {
    return {.texelsPerUnit = 3 * static_cast<float>(Screen::Height()) / (2 * camera_->orthographicSize)};
  }

  Image Show(std::shared_ptr<const Texture> texture, float scale) {
    card_->OwnMaterial().SetMainTexture(std::move(texture));
    card_->Object().SetLocalScale({scale, scale, 1});
    return camera_->target ? (Frame(), camera_->target->ReadPixels()) : Game().Shot();
  }

  Camera* camera_ = nullptr;
  MeshRenderer* card_ = nullptr;
};

TEST_F(PictureSizes, TheFullSizeIsDecodedWhenADrawFirstNeedsItAndLooksTheSame) {
  const auto decodedWhole = std::make_shared<Texture>(Image::Load(kPicture), Options());
  const Image far = Show(decodedWhole, 1);
  const Image close = Show(decodedWhole, 4);
  const std::shared_ptr<Texture> picture = Texture::Load(kPicture, Options());
  EXPECT_TRUE(Show(picture, 1) == far);
  EXPECT_FALSE(Show(picture, 4) == close) << "the first close draw does not wait for the full size";
  EXPECT_TRUE(Show(picture, 4) == close);
  EXPECT_TRUE(Show(picture, 1) == far) << "its half size is kept, as a draw has taken it";

  // A photo is taken in one frame: it cannot wait. Another way of drawing the picture is another texture.
  camera_->target = std::make_shared<RenderTarget>(Screen::Width(), Screen::Height());
  TextureOptions repeated = Options();
  repeated.repeat = true;
  const Image photo = Show(std::make_shared<Texture>(Image::Load(kPicture), repeated), 4);
  EXPECT_TRUE(Show(Texture::Load(kPicture, repeated), 4) == photo);
}

// The title's pictures, say, are built with the grid's scene and drawn once before the camera leaves them.
TEST_F(PictureSizes, ASizeIsDecodedOnlyWhileDrawsStillAskForIt) {
  const Image close = Show(std::make_shared<Texture>(Image::Load(kPicture), Options()), 4);
  const std::shared_ptr<Texture> picture = Texture::Load(kPicture, Options());
  EXPECT_FALSE(Show(picture, 4) == close);
  card_->SetEnabled(false);
  for (int frame = 0; frame < 2; ++frame) Game().Frame(Engine::Drawing::None);
  card_->SetEnabled(true);
  EXPECT_FALSE(Show(picture, 4) == close) << "a size that no draw asked for since was decoded";
  EXPECT_TRUE(Show(picture, 4) == close);
}

// A scene that is being built holds no full size before a draw asks for it, even one that draws took the last time;
// the pictures decoded ahead of a scene's opening have all the sizes that they had.
TEST_F(PictureSizes, OnlyPicturesDecodedAheadHoldTheirFullSizeBeforeTheFirstDraw) {
  const Image close = Show(std::make_shared<Texture>(Image::Load(kPicture), Options()), 4);
  {
    const std::shared_ptr<Texture> picture = Texture::Load(kPicture, Options());
    Show(picture, 4);
    ASSERT_TRUE(Show(picture, 4) == close);
    card_->OwnMaterial().SetMainTexture(nullptr);
  }
  EXPECT_FALSE(Show(Texture::Load(kPicture, Options()), 4) == close);
  card_->OwnMaterial().SetMainTexture(nullptr);

  std::vector<std::shared_ptr<Texture>> kept;
  ASSERT_TRUE(Texture::Preload(Scenes::ActiveName(), kept, 1000));
  const std::shared_ptr<Texture> ahead = Texture::Load(kPicture, Options());
  ASSERT_NE(std::ranges::find(kept, ahead), kept.end());
  EXPECT_TRUE(Show(ahead, 4) == close);
}

// A picture whose baked sizes are damaged costs only the time that it takes to decode, whichever size is damaged:
// it looks as it would have.
TEST_F(PictureSizes, APictureWhoseBakedSizesAreDamagedIsDecodedAndLooksTheSame) {
  const auto decodedWhole = std::make_shared<Texture>(Image::Load(kPicture), Options());
  const Image far = Show(decodedWhole, 1);
  const Image close = Show(decodedWhole, 4);
  const std::string picture(AsText(Assets::Read(kPicture)));
  const std::string baked(AsText(Assets::Read(BakedPicture::PathOf(kPicture))));
  std::string fullSizeBroken = baked;
  constexpr size_t kFirstBlock = 24;
  fullSizeBroken.replace(kFirstBlock, 8, 8, '\xFF');
  const ChangedAssets assets({{"art/cut.png", picture},
                              {"art/cut.levels", baked.substr(0, baked.size() / 2)},
                              {"art/full.png", picture},
                              {"art/full.levels", fullSizeBroken}});
  std::vector<std::string> warnings;
  const Log::Listener listener([&](const Log::Line& line) {
    if (line.level == Log::Level::Warning) warnings.push_back(line.message);
  });
  for (const char* damaged : {"art/cut.png", "art/full.png"}) {
    const std::shared_ptr<Texture> texture = Texture::Load(damaged, Options());
    EXPECT_TRUE(Show(texture, 1) == far) << damaged;
    Show(texture, 4);
    EXPECT_TRUE(Show(texture, 4) == close) << damaged;
  }
  EXPECT_THAT(warnings, testing::ElementsAre(testing::HasSubstr("art/cut.png"), testing::HasSubstr("art/full.png")));
}

TEST(Image, SurvivesPngAndRefusesWhatIsTooLargeOrBroken) {
  Image image(5, 3, kGreen);
  image.At(1, 0) = {10, 20, 30, 40};
  const Bytes png = image.EncodePng(Image::Channels::Rgba);
  EXPECT_EQ(Image::Decode(png), image);
  for (const Bytes& file : {png, image.EncodeJpeg(90)}) {
    EXPECT_TRUE(Image::Decode(file, {.mostPixels = 15, .longestSide = 5}));
    EXPECT_FALSE(Image::Decode(file, {.mostPixels = 14}));
    EXPECT_FALSE(Image::Decode(file, {.longestSide = 4}));
    for (const size_t length : {0, 3, 20, 40}) EXPECT_FALSE(Image::Decode(std::span(file).first(length)));
  }
}

TEST(Image, IsOnlyWhatItsHeaderSaysAndCostsNoMoreThanItsLimit) {
  using namespace OddPictures;
  const Image thin(1, 60'000, {128, 128, 128, 255});
  const std::pair<Bytes, const char*> refused[] = {
      {DrawingBehindAJpegStart(), "a drawing behind a JPEG start"},
      {JpegClaiming(60'000, 60'000), "a JPEG that claims far more than it holds"},
      {Jpeg(thin, {.progressive = true, .lumaAcross = 4, .lumaDown = 2}),
       "a JPEG that takes 80 bytes a pixel to read"}};
  const int64_t before = PeakMegabytes();
  for (const auto& [file, what] : refused) EXPECT_FALSE(Image::Decode(file)) << what;
  EXPECT_LT(PeakMegabytes() - before, 50);

  // As many pixels, less awkwardly kept.
  const Image block(240, 250, {128, 128, 128, 255});
  EXPECT_EQ(Image::Decode(Jpeg(block, {.progressive = true, .lumaAcross = 4, .lumaDown = 2})), block);
  EXPECT_EQ(Image::Decode(Jpeg(thin, {.lumaAcross = 4, .lumaDown = 2})), thin);
}

TEST(Text, WrapsAtWordsAndColoursWhatIsMarked) {
  const TextStyle style{.wrapWidth = Text::Measure("jelly jelly", {}).x, .colorMarks = true};
  const Image image = Text::Render("jelly <color=#ff0000ff>jelly</color> jelly", style);
  EXPECT_EQ(image.Height(), 2 * Text::Measure("jelly", style).y);
  EXPECT_THAT(image.Pixels(), testing::IsSupersetOf({kRed, ToColor32(kBlack)}));
}

TEST_F(Play, TheSameScriptGivesTheSamePictureAndSound) {
  options.record = true;
  const auto run = [this] {
    OpenScene("EngineTest");
    Do("wait 0.9");
    return std::pair(Game().Shot(), Game().Recording());
  };
  const auto [picture, sound] = run();
  const auto [pictureAgain, soundAgain] = run();
  EXPECT_TRUE(picture == pictureAgain);
  EXPECT_TRUE(sound == soundAgain);
  EXPECT_GT(std::ranges::max(sound), 1000) << "the clip's events make footsteps";
}

}  // namespace
}  // namespace kelmo
