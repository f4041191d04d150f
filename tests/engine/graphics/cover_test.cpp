/*
 * Tests how the background is left out behind opaque covers. The first test gives rectangles to
 * the map alone and checks which rows remain to be drawn. The others render a red background in
 * two columns over a black clear, so that black shows where drawing was left out. The covers
 * themselves are only announced, never drawn.
 */
#include "engine/graphics/cover_map.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/mesh_renderer.h"
#include "support/stage_test.h"

namespace kelmo {
namespace {

using Rows = std::vector<CoverMap::Rows>;

TEST(CoverMap, LeavesOutOnlyRowsThatCoversHideFromSideToSide) {
  struct Case {
    const char* what;
    std::vector<Rect> covers;
    Rect part;
    // An empty list differs from none: the part is cut, and nothing of it is left to draw.
    std::optional<Rows> drawn;  // None: the part is drawn whole.
  };
  // Rectangles are x, y, width and height; rows run from the first up to but not including the
  // second. In the first case the covers span x 10 to 70, past the part's 20 to 60, so rows 20 to
  // 60 go. Row 10 has its middle at 10.5: a cover from 10.4 hides it, but one from 10.45 or 10.5
  // does not, and hiding starts at row 11.
  const std::vector<Case> cases{
      {"covers that meet act as one", {{10, 20, 30, 40}, {40, 20, 30, 40}}, {20, 0, 40, 100}, Rows{{0, 20}, {60, 100}}},
      {"a gap between them lets it show", {{10, 20, 29, 40}, {40, 20, 30, 40}}, {20, 0, 40, 100}, {}},
      {"a cover narrower than the part", {{10, 20, 30, 40}}, {0, 0, 40, 100}, {}},
      {"a cover over all of it", {{-5, -5, 60, 110}}, {0, 0, 40, 100}, Rows{}},
      {"too few rows to be worth a draw", {{0, 20, 40, CoverMap::kLeastCut - 1}}, {0, 0, 40, 100}, {}},
      {"rows that are stacked", {{0, 10, 40, 10}, {0, 20, 40, 10}}, {0, 0, 40, 100}, Rows{{0, 10}, {30, 100}}},
      // A pixel counts only when its middle lies well inside: the one on a cover's edge may be drawn by what is next
      // to it.
      {"edges between pixels", {{0, 10, 40, 20}}, {0, 0, 40, 100}, Rows{{0, 10}, {30, 100}}},
      {"edges well past the middles", {{0, 10.4f, 40, 20}}, {0, 0, 40, 100}, Rows{{0, 10}, {30, 100}}},
      {"edges through the middles", {{0, 10.5f, 40, 20}}, {0, 0, 40, 100}, Rows{{0, 11}, {30, 100}}},
      {"edges only just past them", {{0, 10.45f, 40, 20}}, {0, 0, 40, 100}, Rows{{0, 11}, {30, 100}}},
      {"a side through the middle of the part's last column", {{0, 20, 39.5f, 40}}, {0, 0, 39.6f, 100}, {}},
      {"beyond the view", {{0, 90, 40, 50}}, {0, 0, 40, 100}, Rows{{0, 90}}},
  };
  for (const Case& test : cases) {
    // A new map for each case keeps the covers of one from hiding rows in the next.
    CoverMap map;
    map.Reset(64, 100);
    for (const Rect& cover : test.covers) map.Add(cover);
    Rows drawn;
    const bool cut = map.Uncovered(test.part, drawn);
    EXPECT_EQ(cut, test.drawn.has_value()) << test.what;
    // An expectation that fails does not end the test, so the optional is checked again before it
    // is read.
    if (cut && test.drawn) EXPECT_EQ(drawn, *test.drawn) << test.what;
  }
}

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

// Nothing opaque is drawn where the covers are, so what they leave out shows as the clear.
class Covers : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    camera_ = &SceneObject::Create("Camera").Add<Camera>();
    camera_->clear = Camera::Clear::Color;
    camera_->clearColor = ToColor(kBlack);
    background_ = Material::Card(nullptr, ToColor(kRed));
    background_->queue = Material::kBackgroundQueue;
    // Two columns, side by side.
    Mesh& mesh = *columns_;
    mesh.AddQuad({-10, -10, 10, 20});
    mesh.AddQuad({0, -10, 10, 20});
    // Each part has its area, first index and index count. A quad is two triangles, so 6 indices,
    // and the second column starts at 6. As separate parts, each column can be cut on its own.
    mesh.SetParts({{{-10, -10, 10, 20}, 0, 6}, {{0, -10, 10, 20}, 6, 6}});
    // The covers are read anew whenever the camera draws, so a test can change covers_ and shoot
    // again.
    camera_->PreCull.Subscribe(*camera_, [this] {
      Graphics::Draw(*columns_, Compose({0, 0, 5}), *background_);
      for (const auto& [area, layer] : covers_) Graphics::Cover(area, *cover_, layer);
    });
  }

  // Takes a point in the world and reads the pixel that holds it. Shoot must come first, as until
  // then the image is a single pixel.
  Color32 At(float x, float y) {
    const Vector3 pixel = camera_->WorldToScreen({x, y, 0});
    return shot_.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
  }

  void Shoot() { shot_ = Game().Shot(); }

  Camera* camera_ = nullptr;
  std::shared_ptr<Material> background_;
  std::shared_ptr<Material> cover_ = Material::Card();
  std::shared_ptr<Mesh> columns_ = std::make_shared<Mesh>();
  std::vector<std::pair<Rect, Layer>> covers_;
  Image shot_{1, 1};
};

TEST_F(Covers, TheBackgroundIsLeftOutWhereAndOnlyWhereACoverPromisesToPaint) {
  // The first cover spans both columns, x from -10 to 10. The second stops at -1, one unit short
  // of the left column's edge at 0, so it hides nothing.
  covers_ = {{{-10, -2, 20, 1}, Layer::Default}, {{-10, 1, 9, 1}, Layer::Default}, {{-10, 3, 20, 1}, Layer::UI}};
  Shoot();
  EXPECT_EQ(At(-5, -1.5f), kBlack) << "across both columns";
  EXPECT_EQ(At(5, -1.5f), kBlack) << "across both columns";
  EXPECT_EQ(At(-5, 1.5f), kRed) << "a cover narrower than its column";
  EXPECT_EQ(At(0, 3.5f), kRed) << "a cover on a layer that the camera does not see";
  EXPECT_EQ(At(0, -3), kRed) << "below";
  EXPECT_EQ(At(0, -1), kRed) << "above";

  // One column alone.
  covers_ = {{{0, -2, 10, 1}, Layer::Default}};
  Shoot();
  EXPECT_EQ(At(5, -1.5f), kBlack);
  EXPECT_EQ(At(-5, -1.5f), kRed);

  // With the leaving out switched off, the same cover has no effect and the background is drawn
  // whole.
  Graphics::LeaveOutCovered(false);
  Shoot();
  EXPECT_EQ(At(5, -1.5f), kRed);
  // This must be on again for the next check, or the red there would prove nothing about the
  // filter.
  Graphics::LeaveOutCovered(true);

  // A filter that leaves out the cover's own draws leaves out its promise too.
  Graphics::KeepOnly([](const Material& material, Layer) { return material.queue == Material::kBackgroundQueue; });
  Shoot();
  EXPECT_EQ(At(5, -1.5f), kRed);
  // Lifts the filter, so that later draws are not limited to the background.
  Graphics::KeepOnly(nullptr);
}

}  // namespace
}  // namespace kelmo
