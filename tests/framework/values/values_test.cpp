/*
 * Pins down the small value types by exact results: packing, rounding, edges, hashes, dates and
 * display classes. The tests share no state and need no scene, so each can be read alone. Many of
 * the numbers lie right at a limit, where a changed comparison or rounding would show first.
 */
#include <gtest/gtest.h>

#include "framework/orders/world_orders.h"
#include "framework/settings/settings_hub.h"
#include "framework/values/compound_type.h"
#include "framework/values/device_classes.h"
#include "framework/values/hash_code.h"
#include "framework/values/rect_extensions.h"
#include "framework/values/timestamp.h"

namespace kelmo {
namespace {

using enum JellyType;

TEST(CompoundType, CountsOnlyTheSlotsBeforeAGap) {
  EXPECT_EQ(CompoundType::None.FilledCount(), 0);
  EXPECT_EQ(CompoundType(Grass, None, Red).FilledCount(), 1);
  // IndexOf looks past the gap that ends the count.
  EXPECT_EQ(CompoundType(Grass, None, Red).IndexOf(Red), 2);
  EXPECT_EQ(CompoundType(Grass, Red, Red, Water).FilledCount(), 4);
}

TEST(CompoundType, PacksSlotZeroLowestAndWrapsItsIndices) {
  CompoundType type(Grass, Yellow);
  // Index 5 wraps to slot 1 and replaces Yellow: Grass is 1 and Red 2, so 1 + 2 * 256 = 513.
  type.Set(5, Red);
  EXPECT_EQ(type.ToString(), "(513: Grass Red None None )");
  // Index -1 wraps to slot 3, the highest byte. 200 there sets the sign bit, and having no name it
  // prints as a number.
  type.Set(-1, JellyType{200});
  EXPECT_EQ(type.ToString(), "(-939523583: Grass Red None 200 )");
}

TEST(Vector2i, FloorsPositionsButTruncatesDivision) {
  EXPECT_EQ(Vector2i(Vector2(-1e-7f, 1.9f)), Vector2i(-1, 1));
  EXPECT_EQ(Vector2i(7, -7) / 2, Vector2i(3, -3));
  // A zero divisor gives 0 for its own component instead of trapping.
  EXPECT_EQ(Vector2i(7, 7) / Vector2i(0, 7), Vector2i(0, 1));
  // x is shifted up by 32 bits and y added with its sign: 2 * 2^32 - 1.
  EXPECT_EQ(Vector2i(2, -1).ToInt64(), (1LL << 33) - 1);
}

TEST(RectExtensions, EdgesAreContainedButNotHit) {
  const Rect unit{0, 0, 1, 1};
  EXPECT_FALSE(RectExtensions::HitTest(unit, Vector2(0, 0.5f)));
  EXPECT_TRUE(RectExtensions::HitTest(unit, Vector2(0.5f, 0.5f)));
  EXPECT_FALSE(RectExtensions::HitTest(unit, Rect{1, 0, 1, 1}));
  EXPECT_TRUE(RectExtensions::Contains({0, 0, 2, 1}, {1, 0, 1, 1}));
}

TEST(RectExtensions, ScaleGrowsEverySideAndDisplacementLooksAlongItsDirection) {
  const Rect unit{0, 0, 1, 1};
  // Each side moves out by half the size, so a factor of 1.5 doubles the width.
  EXPECT_EQ(RectExtensions::Scale(unit, 1.5f), (Rect{-0.5f, -0.5f, 2, 2}));
  // How far the first must move to clear the second: 1.5 to the right, but only 0.5 to the left.
  EXPECT_EQ(RectExtensions::Displacement(unit, {0.5f, 0, 1, 1}, {1, 0}), 1.5f);
  EXPECT_EQ(RectExtensions::Displacement(unit, {0.5f, 0, 1, 1}, {-1, 0}), 0.5f);
}

TEST(HashCode, GivesTheIdsThatSavesHold) {
  EXPECT_EQ(HashCode::StringToHash(""), 0);
  EXPECT_EQ(HashCode::StringToHash("ab"), -2132316239);
  EXPECT_EQ(HashCode::StringToHash(u"abc"), -1325323604);
  EXPECT_EQ(HashCode::StringToHash("CrumblingJellyReappears"), 898628088);
  EXPECT_EQ(HashCode::TypeToHash<PickupOrder>(), -985403324);
  EXPECT_EQ(HashCode::TypeToHash<SpawnObjectOrder>(), -1889562552);
  EXPECT_EQ(HashCode::TypeToHash<SpawnJellyOrder>(), -40236415);
}

TEST(HashCode, ARangeThatDoesNotFitHashesToZero) {
  constexpr std::array<std::uint8_t, 5> kBytes{1, 2, 'a', 'b', 'c'};
  // Offset 2 and length 3 end exactly at the fifth byte and give the hash of "abc" above, here
  // unsigned; offset 3 would need a sixth.
  EXPECT_EQ(HashCode::ByteArrayToHash(kBytes, 2, 3), static_cast<std::uint32_t>(-1325323604));
  EXPECT_EQ(HashCode::ByteArrayToHash(kBytes, 3, 3), 0U);
}

TEST(Timestamp, CountsFromTheYearOne) {
  using namespace std::chrono;
  // In seconds: the second day of year 1 begins after 86,400.
  EXPECT_EQ(Timestamp::FromDate(sys_days(year(1) / 1 / 2)), 86'400);
  EXPECT_EQ(Timestamp::ToDate(63'082'281'600), sys_days(year(2000) / 1 / 1));
}

TEST(DisplayMetrics, AClassEndsAtItsUpperDensity) {
  using enum DisplayMetricsUtil::ResolutionType;
  // A density of 0 falls back on mdpi, not on the lowest class.
  for (auto [dpi, type] :
       {std::pair{0.f, mdpi}, {120.f, ldpi}, {160.f, mdpi}, {161.f, hdpi}, {240.f, hdpi}, {241.f, xhdpi}})
    EXPECT_EQ(DisplayMetricsUtil::GetResolutionType(dpi), type) << dpi;
}

TEST(SettingsHub, TheWorldIsAnEvenNumberOfSections) {
  SettingsHub settings;
  settings.WorldSize = {100, 70};
  // Sizes are rounded up: 70 becomes 128, though 64 is nearer.
  EXPECT_EQ(settings.WorldSizeAsMultipleOfSectionSize(), Vector2(128, 128));
}

}  // namespace
}  // namespace kelmo
