/*
 * Draws a matrix through JellyMatrixMesh inside the running game and checks which morphs, effects
 * and blends each write sets off. A test writes a cell and its animation flag, and the change is
 * taken up when the camera next culls, so frames must pass before the mesh can be asked about it.
 * The remaining tests use plain Play and cover the neighbours of that mesh: vertex painting, the
 * queue for see-through draws, a held morph, materials and render layers.
 */
#include "world/rendering/jelly_matrix_mesh.h"

#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/scenes.h"
#include "support/play.h"
#include "world/camera/game_camera.h"
#include "world/effects/particle_effect.h"
#include "world/jellies.h"
#include "world/rendering/jellies_renderer.h"
#include "world/rendering/jelly_blend_mesh.h"
#include "world/rendering/jelly_mesh_library.h"
#include "world/rendering/render_layer.h"

namespace kelmo {
namespace {

using enum JellyAnimationFlag;
using enum JellyType;
using testing::ElementsAre;
using testing::IsEmpty;

// A grid of its own, drawn with the game scene as a section draws its own.
class MatrixMesh : public Play, public Tracked {
 protected:
  // The world must be open before the game camera can be subscribed to.
  void SetUp() override {
    OpenWorld();
    mesh.InitMatrix(matrix, kPlace);
    GameCamera::Instance()->PerCull.Subscribe(*this, [this] {
      // UnmarkDirty hands over the changed area and clears it in one go, so each write is meshed
      // once. Rendering is asked for on every cull, changed or not.
      if (matrix.IsDirty()) mesh.UpdateMesh(matrix.UnmarkDirty());
      mesh.Render(kPlace);
    });
  }

  // What it has borrowed goes back to the game scene's pools while they are there.
  void TearDown() override {
    mesh.Reset();
    Close();
  }

  // Changes only the matrix and the flag; the mesh follows in the next frame. An empty jelly
  // clears the cell.
  void Write(Vector2i cell, const std::optional<Jelly>& jelly, JellyAnimationFlag flag = NONE) {
    matrix.SetJelly(cell.X, cell.Y, jelly);
    mesh.SetAnimationFlag(cell.ToVector2(), flag, JellyConnection::Left);
  }

  // Runs until the cell has its final shape.
  int FramesOfMorphing(Vector2i cell) {
    // The loop runs one frame before its first check, so that the write is taken up. A result of 0
    // means that the cell was already at rest after that frame.
    int frames = 0;
    for (Game().Frames(1); mesh.NodeAt(cell).TileAt(cell).IsMorphing(); Game().Frames(1)) ++frames;
    return frames;
  }

  static std::vector<std::string> PlayingEffects() {
    std::vector<std::string> names;
    Scenes::All().ForEachInChildren<ParticleEffect>([&](const ParticleEffect& effect) {
      if (effect.IsPlaying()) names.push_back(effect.Object().Name());
    });
    return names;
  }

  static constexpr Rect kPlace{0, 32, 32, 32};
  // The mesh goes on reading this matrix after InitMatrix, so the matrix is declared first and
  // destroyed last.
  JellyMatrix matrix;
  JellyMatrixMesh mesh;
};

TEST_F(MatrixMesh, EachFlagHasItsOwnMorphAndEffect) {
  struct Case {
    std::optional<Jelly> before, after;
    JellyAnimationFlag flag;
    int frames;
    std::vector<std::string> effects;
  };
  const Jelly red(Red);
  // The flag alone does not decide: APPEAR_WITH_DIRECTION plays another effect over a filled cell
  // than in an empty one, and with NONE a new jelly is there at once, a changed mask morphs for 14
  // frames and a removal plays DestroyJelly.
  const Case cases[] = {{{}, red, NONE, 0, {}},
                        {{}, red, APPEAR_AS_NEW, 0, {"DroppedJelly"}},
                        {{}, red, APPEAR_AS_MOVED, 14, {"DroppedJelly"}},
                        {{}, red, APPEAR_AS_POPUP, 14, {"PopupJelly"}},
                        {{}, red, APPEAR_WITH_DIRECTION, 14, {"DirectionalJellyAppear"}},
                        {Jelly(Yellow), red, APPEAR_WITH_DIRECTION, 14, {"DirectionalJellyReplace"}},
                        {Jelly(Yellow), red, APPEAR_AS_MERGE, 0, {"CreateJelly"}},
                        {red, Jelly(Red, JellyConnection::Up), NONE, 14, {}},
                        {red, red, PREPARE_REMOVE, 26, {}},
                        {red, red, PREPARE_REMOVE_CONNECTION, 26, {}},
                        {red, {}, NONE, 0, {"DestroyJelly"}},
                        {red, {}, REMOVE_AS_PICKED_UP, 0, {}}};
  for (const Case& each : cases) {
    SCOPED_TRACE(&each - cases);
    // REMOVE_AS_PICKED_UP clears the cell without an effect, and the wait lets whatever the last
    // case started run out, so that only this case's effects are counted.
    Write({1, 1}, each.before, REMOVE_AS_PICKED_UP);
    Do("wait 1");
    Write({1, 1}, each.after, each.flag);
    EXPECT_EQ(FramesOfMorphing({1, 1}), each.frames);
    EXPECT_EQ(PlayingEffects(), each.effects);
    EXPECT_FALSE(mesh.NodeAt({1, 1}).IsBlending());
  }
}

TEST_F(MatrixMesh, AShrinkIsNotRestartedButANewNeighbourEndsAnyMorph) {
  Write({1, 1}, Jelly(Red));
  Do("frames 2");
  Write({1, 1}, Jelly(Red), PREPARE_REMOVE);
  Do("frames 10");
  Write({1, 1}, Jelly(Red), PREPARE_REMOVE);
  // A shrink takes 26 frames, of which 10 have passed. Had the second request restarted it, 26
  // would be left instead of 16.
  EXPECT_EQ(FramesOfMorphing({1, 1}), 16);

  Write({1, 1}, Jelly(Red), PREPARE_REMOVE);
  Do("frames 2");
  Write({1, 1}, Jelly(Red, JellyConnection::Up));
  // From rest this same change of mask would morph for 14 frames; in the middle of a shrink it
  // takes effect at once.
  EXPECT_EQ(FramesOfMorphing({1, 1}), 0);
}

TEST_F(MatrixMesh, OnlyTheChangedNodeBlendsAndItWaitsForItsGrass) {
  Write({4, 0}, Jelly(Grass), APPEAR_WITH_DIRECTION);
  Do("frames 17");
  EXPECT_FALSE(mesh.NodeAt({3, 0}).IsBlending());
  EXPECT_FALSE(mesh.NodeAt({4, 0}).TileAt({4, 0}).IsMorphing());
  // The morph of 14 frames is over by frame 17, but the node blends on until its topgrowth is
  // there. Cells 3 and 4 lie in different nodes, so the neighbour stays out of it.
  EXPECT_TRUE(mesh.NodeAt({4, 0}).IsBlending());
  Do("frames 6");
  EXPECT_FALSE(mesh.NodeAt({4, 0}).IsBlending());
  EXPECT_TRUE(mesh.NodeAt({4, 0}).TileAt({4, 0}).Topgrowth());
}

TEST_F(MatrixMesh, ASolidNodeIsOneQuadUntilAJellyLeavesIt) {
  matrix.FillWithData(Jelly(Brick, JellyConnection::AllConnections).DataAsInt64());
  Do("frames 2");
  EXPECT_TRUE(mesh.NodeAt({5, 5}).IsFullQuad());
  Write({5, 5}, {});
  Do("frames 2");
  EXPECT_FALSE(mesh.NodeAt({5, 5}).IsFullQuad());
  // The node next to it keeps its quad, although it borders on the changed one.
  EXPECT_TRUE(mesh.NodeAt({3, 5}).IsFullQuad());
}

TEST_F(Play, VerticesCarryTheTextureIndicesAndThePatternOfTheirKind) {
  OpenWorld();
  std::array<Vertex, 2> vertices;
  JellyMeshLibrary::Instance().Paint(vertices, CompoundType(Red));
  EXPECT_EQ(vertices[1].color, (Color32{2, 0, 0, 0}));
  EXPECT_EQ(vertices[1].uv2, Vector2());
  JellyMeshLibrary::Instance().Paint(vertices, CompoundType(Water, Brick, Red, Grass));
  // Each colour channel holds the kind of one layer, in order, and 0 where there is none. Red is 2
  // in both cases, first in red and here in blue.
  EXPECT_EQ(vertices[1].color, (Color32{7, 8, 2, 1}));
  EXPECT_EQ(vertices[1].uv2, Vector2(0.66f, 0));
}

TEST_F(Play, AnyNumberOfSeeThroughDrawsQueueUpInStableOrder) {
  OpenWorld();
  JelliesRenderer& renderer = Jellies::JelliesRenderer();
  renderer.RenderJellyMesh(JellyRenderType::NORMAL, *Mesh::Quad(), {});
  EXPECT_THAT(renderer.AlphaQueue(), IsEmpty());

  for (int i = 0; i < 600; ++i) {
    renderer.RenderJellyMesh(JellyRenderType::WATER, *Mesh::Quad(), {.pos = {i, 0, 0}}, {.sort = i % 2 == 0 ? 10 : 0});
  }
  const auto x = [&](size_t index) { return renderer.AlphaQueue()[index].placement.pos.x; };
  // Odd draws have sort 0 and come first, 1 to 599 in places 0 to 299; the even ones with sort 10
  // follow from place 300. Within each half the order of queueing is kept.
  EXPECT_THAT((std::array{x(0), x(1), x(299), x(300), x(599)}), ElementsAre(1, 3, 599, 0, 598));
  renderer.RenderAlphaTree();
  EXPECT_THAT(renderer.AlphaQueue(), IsEmpty());
}

TEST_F(Play, AMorphCanBeHeldHalfWayToBeLookedAt) {
  OpenEmptyStage();
  const Mesh& lone = JellyMeshLibrary::Instance().GetBlendMeshByConnectionIndex(0);
  auto& test = SceneObject::Create("Morph").Add<BlendMeshTest>();
  test.A = {&lone};
  test.B = {.shape = &lone, .translation = 2.f * kRight};
  test.progress = 0.5f;
  Do("frames 2");
  // The lone shape starts at x = 0, so half of the way to a translation of 2 puts its left edge at
  // 1. It is still there after two frames, as nothing moves the progress on.
  EXPECT_FLOAT_EQ(test.Object().Get<MeshRenderer>()->WorldBounds().min.x, 1);
}

TEST_F(Play, AMaterialSetFallsBackOnItsBase) {
  OpenEmptyStage();
  JelliesRenderer::JellyMaterial set{.Base = Material::Card(), .LowEnd_Stencil = Material::Card()};
  EXPECT_EQ(&set.GetMaterial(true, true, false), set.Base.get());
  EXPECT_EQ(&set.GetMaterial(false, false, true), set.Base.get());
  set.SetToLowEnd();
  // The low-end material is used only after SetToLowEnd, and only for the variant that has one.
  EXPECT_EQ(&set.GetMaterial(true, false, false), set.LowEnd_Stencil.get());
  EXPECT_EQ(&set.GetMaterial(false, false, false), set.Base.get());
}

TEST_F(Play, ARenderLayerSpreadsItsUsersAnewEachFrame) {
  OpenEmptyStage();
  RenderLayer layer;
  EXPECT_EQ(layer.GetZOffset(), 0);
  layer.Counter = 4;
  // Four users share one unit, so each call moves on by 1 / 4. The braces guarantee that the calls
  // run from left to right. A new frame starts again at 0.
  EXPECT_THAT((std::array{layer.GetZOffset(), layer.GetZOffset(), layer.GetZOffset()}), ElementsAre(0, 0.25f, 0.5f));
  Do("frames 1");
  EXPECT_EQ(layer.GetZOffset(), 0);
}

}  // namespace
}  // namespace kelmo
