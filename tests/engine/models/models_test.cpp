/*
 * Writes small SVG drawings, runs the separate baker program on them and checks the models that
 * the engine builds from the result. Bake puts its output into the test's data folder, which SetUp
 * has made the asset root, so Models::Build finds it by name. Structure is checked on the built
 * objects, and appearance by rendering them to a small target and reading three pixels.
 */
#include "engine/models/models.h"

#include <fmt/format.h>

#include <optional>

#include "engine/graphics/camera.h"
#include "engine/graphics/texture.h"
#include "support/asset_root.h"
#include "support/play.h"

namespace kelmo {
namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kNothing{0, 0, 0, 255};

// A red plate two cells wide. Its right half has a green front and a blue back; a far arm hides behind its left half.
constexpr std::string_view kSign = R"(viewBox="-150 -150 300 200">
  <g id="Plate" data-pivot="0 -50">
    <g id="Arm"><rect x="-100" y="-100" width="100" height="100" fill="#FF0"/></g>
    <rect x="-100" y="-100" width="200" height="100" fill="#F00"/>
    <g id="Front" data-side="front"><rect x="0" y="-100" width="100" height="100" fill="#0F0"/></g>
    <g id="Back" data-side="back"><rect x="0" y="-100" width="100" height="100" fill="#00F"/></g>
    <g id="Hook" data-pivot="100 -100" data-hidden=""/>
  </g></svg>)";

// Bakes drawings into an asset folder of its own.
class BakedModels : public Play {
 protected:
  void SetUp() override {
    // The baker's path is taken from the real asset root, so it must be worked out before
    // AssetsFrom puts the data folder in its place.
    OpenEmptyStage();
    baker_ = Assets::Root().parent_path() / "kelmo-model-baker";
    baked_.emplace(Data());
  }

  // Answers what the baker had to say.
  std::string Bake(std::string_view name, std::string_view attributesAndBody) {
    // The caller's text continues the opening tag, so it starts with attributes and has to close
    // the tag itself.
    const std::string svg = fmt::format("<svg xmlns='http://www.w3.org/2000/svg' {}", attributesAndBody);
    EXPECT_TRUE(ReplaceFile(Data() / "model.svg", AsBytes(svg)));
    // Leak detection is off because a leak report would land in "said" and turn a successful bake
    // into a failure.
    const auto command =
        fmt::format("ASAN_OPTIONS=detect_leaks=0 '{0}' bake '{1}/model.svg' '{1}/art/{2}' 2>'{1}/said'",
                    baker_.string(), Data().string(), name);
    const bool succeeded = std::system(command.c_str()) == 0;
    const std::string said = Assets::ReadText("said");
    // Success and silence must go together: a failed bake has to give a reason, and a successful
    // one must print nothing to stderr.
    EXPECT_EQ(succeeded, said.empty());
    return said;
  }

  // The colours left and right of the plate's middle, and above it.
  static std::array<Color32, 3> Look() {
    auto& camera = SceneObject::Create("Camera").Add<Camera>();
    camera.Object().SetPosition({0, 0, -10});
    camera.orthographicSize = 2;
    camera.target = std::make_shared<RenderTarget>(40, 40);
    camera.Render();
    const Image image = camera.target->ReadPixels();
    // An orthographic size of 2 shows 4 units over 40 pixels, ten to a unit, with the centre at
    // 20. So (15, 25) lies near (-0.5, 0.5), (25, 25) near (0.5, 0.5), and (25, 35) near (0.5,
    // 1.5), above the plate's top edge at 1.
    return {image.At(15, 25), image.At(25, 25), image.At(25, 35)};
  }

 private:
  std::filesystem::path baker_;
  std::optional<AssetsFrom> baked_;
};

TEST_F(BakedModels, GroupsBecomeJointsWithExactBounds) {
  ASSERT_EQ(Bake("sign", kSign), "");
  const SceneObject& sign = Models::Build("sign", nullptr);
  const SceneObject& hook = *sign.Find("Plate/Hook");
  // A hundred drawing units make one unit and y turns upwards, so the pivot at (100, -100) becomes
  // (1, 1).
  EXPECT_EQ(hook.Position(), Vector3(1, 1, 0));
  EXPECT_FALSE(hook.IsActive());
  EXPECT_FALSE(hook.Get<MeshRenderer>());
  EXPECT_LT(glm::distance(TotalBounds(sign).Size(), {2, 1, 0}), 0.005f);
  EXPECT_THROW(Models::CardMesh("sign", "Roof"), AssetError);
}

TEST_F(BakedModels, EachSideShowsItsOwnFaceAndCardsKeepTheirOrder) {
  for (const bool facesAway : {false, true}) {
    const std::string name = facesAway ? "away" : "towards";
    ASSERT_EQ(Bake(name, fmt::format("{} {}", facesAway ? "data-facing='+z'" : "", kSign)), "");
    SceneObject& sign = Models::Build(name, nullptr);
    sign.SetEuler({0, facesAway ? 180 : 0, 0});
    // Seen from either side, red stays on the left and the sided colour on the right, so the
    // drawing must not appear mirrored from behind. The yellow arm must show in neither view.
    EXPECT_EQ(Look(), (std::array{kRed, kGreen, kNothing})) << name;
    sign.SetEuler({0, facesAway ? 0 : 180, 0});
    EXPECT_EQ(Look(), (std::array{kRed, kBlue, kNothing})) << name;
    // Otherwise this sign would still stand in the next round's picture.
    sign.SetActive(false);
  }
}

TEST_F(BakedModels, AMalformedDrawingGivesOneSentenceThatNamesIt) {
  for (const auto& [body, problem] : {std::pair{"></svg>", "no viewBox"},
                                      {"viewBox='0 0 9 9'><g></svg>", "mismatch"},
                                      {"viewBox='0 0 9 9'><g id='A' data-pivot='1'/></svg>", "needs 2 number"}}) {
    EXPECT_THAT(Bake("bad", body), AllOf(testing::HasSubstr("model.svg: "), testing::HasSubstr(problem)));
  }
}

}  // namespace
}  // namespace kelmo
