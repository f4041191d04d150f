/*
 * Checks the meshes that the library keeps for the 256 connection masks, without opening a world.
 * Masks that look alike get the same mesh object, which is why shapes are compared by address.
 * From these shapes JellyBlendMesh makes its morphs, and each also has a resting form split into
 * an outline and flat quarters. The last test borrows from a pool of such meshes.
 */
#include <gtest/gtest.h>

#include "world/jelly/jelly_connection.h"
#include "world/rendering/jelly_blend_mesh.h"
#include "world/rendering/jelly_mesh_factory.h"
#include "world/rendering/jelly_mesh_library.h"

namespace kelmo {
namespace {

const Mesh& Shape(int mask) { return JellyMeshLibrary::Instance().GetBlendMeshByConnectionIndex(mask); }

TEST(JellyShapes, MasksThatLookAlikeShareOneOf47Shapes) {
  using enum JellyConnection::Bits;
  // A diagonal shows only if both its sides are joined. Four sides leave 16 variants, three sides
  // 4 * 4, two adjacent 4 * 2, two opposite 2, one side 4 and none 1: 47 in all.
  EXPECT_EQ(JellyMeshLibrary::Instance().ShapeCount(), 47);
  for (const auto& [mask, id] : {std::pair{0, 585}, {Left | Down, 794}, {255, 0}}) {
    EXPECT_EQ(JellyMeshFactory::GetJellyMeshId(mask), id);
  }
  EXPECT_EQ(&Shape(Left), &Shape(Left | UpLeft));
  EXPECT_NE(&Shape(Left | Up), &Shape(Left | Up | UpLeft));
}

TEST(JellyShapes, EveryShapeMorphsIntoEveryOtherWithoutLosingItsNormals) {
  JellyBlendMesh morph;
  for (int from = 0; from < 256; from += 3) {
    // With one triangle list for all shapes, a morph only has to move vertices.
    ASSERT_TRUE(std::ranges::equal(Shape(from).Triangles(), Shape(0).Triangles()));
    for (int to = 0; to < 256; to += 5) {
      morph.SetBlendMeshes({&Shape(from)}, {&Shape(to)});
      // Normals face the viewer along negative z. Blending two that lean apart could flatten them,
      // so the halfway point is tested.
      for (const Vertex& vertex : morph.Blend(0.5f).Vertices()) ASSERT_LT(vertex.normal.z, -0.25f) << from << " " << to;
    }
  }
}

// A cell at rest is drawn as its flat quarters, which skip the outline, and the rest. Together they must be the whole
// shape, or a hole or a seam would show, and only quarters that the outline leaves as they are may be flat.
TEST(JellyShapes, ARestingShapeIsItsFlatQuartersAndItsOutline) {
  using Corner = std::array<float, 6>;
  const auto corners = [](const std::vector<Vertex>& vertices) {
    std::vector<Corner> all;
    for (const Vertex& v : vertices) {
      all.push_back({v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z});
    }
    // The two parts list their vertices in another order than the whole, so both lists are sorted.
    // Duplicates stay, and a vertex drawn twice would show.
    std::ranges::sort(all);
    return all;
  };
  for (int mask = 0; mask < 256; ++mask) {
    const auto& [outline, flat] = JellyMeshLibrary::Instance().GetRestingShapeByConnectionIndex(mask);
    std::vector<Vertex> both(outline.Vertices().begin(), outline.Vertices().end());
    both.insert(both.end(), flat.Vertices().begin(), flat.Vertices().end());
    const std::vector<Vertex> whole(Shape(mask).Vertices().begin(), Shape(mask).Vertices().end());
    ASSERT_EQ(corners(both), corners(whole)) << mask;
    ASSERT_EQ(outline.Triangles().size() + flat.Triangles().size(), Shape(mask).Triangles().size()) << mask;
    for (const Vertex& vertex : flat.Vertices()) ASSERT_EQ(vertex.normal, Vector3(0, 0, -1)) << mask;
  }
  using enum JellyConnection::Bits;
  const auto flatCorners = [](int mask) {
    // Each flat quarter has four vertices of its own.
    return JellyMeshLibrary::Instance().GetRestingShapeByConnectionIndex(mask).flat.Vertices().size() / 4;
  };
  EXPECT_EQ(flatCorners(0), 0);
  EXPECT_EQ(flatCorners(Left | Down | DownLeft), 1);
  EXPECT_EQ(flatCorners(Left | Down | Up), 0);  // Joined round a corner, but not across it: pinched.
  EXPECT_EQ(flatCorners(JellyConnection::AllConnections), 4);
}

TEST(JellyShapes, AMorphScalesAboutTheMiddleOfTheCellAndStopsAtItsEnds) {
  JellyBlendMesh morph;
  morph.SetBlendMeshes({&Shape(0), Vector2(0.6f)}, {&Shape(255)});
  // Scaled by 0.6 about 0.5, the left edge is at 0.5 - 0.3 = 0.2, and halfway to full size at 0.1.
  // Progress is held between 0 and 1: otherwise -1 would give 0.4 and 1.4 would give -0.08.
  for (const auto& [progress, corner] : {std::pair{-1.f, 0.2f}, {0.5f, 0.1f}, {1.4f, 0.f}}) {
    const Bounds bounds = morph.Blend(progress).LocalBounds();
    EXPECT_NEAR(bounds.min.x, corner, 1e-6);
    EXPECT_NEAR(bounds.max.y, 1 - corner, 1e-6);
  }
}

TEST(JellyShapes, APoolNeverRunsOutAndHandsOutWhatCameBackLast) {
  JellyMeshPool& pool = JellyMeshLibrary::Instance().GetMeshPoolByConnectionIndex(255);
  std::vector<Lent<JellyMeshHolder>> held(600);
  // All 600 stay lent at once, so none can be handed out twice to meet the demand.
  for (auto& holder : held) ASSERT_FALSE((holder = pool.Pop())->Mesh.IsEmpty());
  // Kept only to compare addresses; resetting the loan gives the holder back to the pool.
  const JellyMeshHolder* returned = held[17].get();
  held[17].reset();
  EXPECT_EQ(pool.Pop().get(), returned);
}

}  // namespace
}  // namespace kelmo
