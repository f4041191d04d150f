#include "framework/pools/object_pool.h"

#include "support/world_play.h"
#include "world/rendering/jelly_blend_mesh.h"

namespace kelmo {
namespace {

using enum JellyType;

class ObjectPoolTest : public WorldPlay {};

TEST_F(ObjectPoolTest, TheJellyMeshesBorrowFromTheScenesPoolsAndGiveEverythingBackOnceAtRest) {
  ObjectPool& pools = Jellies::ObjectPool();
  // Grass grows on top, and each new jelly morphs as it arrives and joins its neighbour.
  for (int round = 0; round < 3; ++round) {
    for (int x = 0; x < 6; ++x) Paint(x % 2 ? Grass : Red, static_cast<float>(x), 4.f + static_cast<float>(round));
    Do("frames 2");
    EXPECT_GT(pools.BlendMeshPool().UsedCount(), 0);
    Do("wait 1");
  }

  // None of them has had to grow.
  EXPECT_EQ(pools.MeshHolderInstancePool().ToString(), "max: 1024 currentSize 128 unused: 128 used: 0");
  EXPECT_EQ(pools.MeshInstancePool().ToString(), "max: 128 currentSize 64 unused: 64 used: 0");
  EXPECT_EQ(pools.BlendMeshPool().ToString(), "max: 128 currentSize 32 unused: 32 used: 0");
}

}  // namespace
}  // namespace kelmo
