/*
 * Checks which entry a full cache drops, when a per-frame value is worked out again, and how a
 * pool counts and hands out its items.
 */
#include <gmock/gmock.h>

#include "framework/containers/frame_cached.h"
#include "framework/containers/lru_cache.h"
#include "framework/pools/reuse_pool.h"

namespace kelmo {
namespace {

using testing::ElementsAre;

TEST(LRUCache, ForgetsWhatWasUsedLongestAgo) {
  LRUCache<int, char> cache(3);
  for (char value : {'a', 'b', 'c'}) cache.Add(value, value);
  // Get makes 'a' the newest, but HasKey leaves 'b' the oldest, so 'b' is what 'd' pushes out.
  EXPECT_EQ(cache.Get('a'), 'a');
  EXPECT_TRUE(cache.HasKey('b'));
  cache.Add('d', 'd');
  EXPECT_THAT(cache.AllValuesAsList(), ElementsAre('c', 'a', 'd'));
  EXPECT_EQ(cache.Get('b'), '\0');
}

TEST(LRUCache, AddingACachedKeyRefreshesIt) {
  LRUCache<int, char> cache(2);
  cache.Add(1, 'a');
  cache.Add(2, 'b');
  cache.Add(1, 'A');
  EXPECT_THAT(cache.AllValuesAsList(), ElementsAre('b', 'A'));
  EXPECT_EQ(cache.Count(), 2);
}

TEST(FrameCached, IsWorkedOutOnlyInFramesThatReadIt) {
  // Reading itself inside the function gives the last value, not another call. Three unread frames
  // therefore add only 1 at the next read.
  FrameCached<int> reads([&] { return reads.Value() + 1; });
  EXPECT_EQ(reads.Value(), 1);
  EXPECT_EQ(reads.Value(), 1);
  for (int frame = 0; frame < 3; ++frame) Time::BeginFrame({});
  EXPECT_EQ(reads.Value(), 2);
  Time::BeginFrame({});
  reads.SetValue(10);
  // It would be 3 if the set value did not stand in for this frame's working out.
  EXPECT_EQ(reads.Value(), 10);
}

TEST(ReusePool, GrowsPastItsMaximumAndHandsOutTheLastReturnedFirst) {
  struct Item {
    bool used = false;
    void PrepareForReuse() { used = false; }
  };
  ReusePool<Item> pool(1, 2);
  const std::array items{pool.AcquireReusable(), pool.AcquireReusable(), pool.AcquireReusable()};
  items[1]->used = true;
  pool.ReleaseReusable(items[0]);
  pool.ReleaseReusable(items[1]);
  // Three were made against a maximum of 2; two are back and one is still out.
  EXPECT_EQ(pool.ToString(), "max: 2 currentSize 3 unused: 2 used: 1");
  EXPECT_EQ(pool.AcquireReusable(), items[1]);
  EXPECT_FALSE(items[1]->used);
}

}  // namespace
}  // namespace kelmo
