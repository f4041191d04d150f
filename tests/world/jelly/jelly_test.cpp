/*
 * Checks how a jelly packs its kinds and connection mask into one integer, how jellies merge, how
 * masks are queried and how a matrix records writes. Most tests run tables of cases through single
 * calls. The last one joins the parts: Replace edits a grid through UpdateConnections, and
 * MaskByTheRule derives from the finished grid what each mask has to be.
 */
#include <gtest/gtest.h>

#include "engine/io/log.h"
#include "engine/math/random.h"
#include "world/jelly/jelly_connector.h"
#include "world/jelly/jelly_matrix.h"

namespace kelmo {
namespace {

using enum JellyType;
using JellyConnectionExtensions::OffsetFromConnection;

TEST(Jelly, MergingInterleavesTheIncomingWithTheExisting) {
  using T = CompoundType;
  // Layers alternate, incoming first, and those after the fourth are dropped, as Magic is here.
  // Two equal single kinds become one layer, but equal pairs do not collapse.
  for (auto [incoming, existing, merged] : {
           std::tuple{T(Red), T(Grass), T(Red, Grass)},
           {T(Red), T(Red), T(Red)},
           {T(Red), T(Red, Yellow), T(Red, Red, Yellow)},
           {T(Red, Grass), T(Yellow), T(Red, Yellow, Grass)},
           {T(Red, Grass), T(Red, Grass), T(Red, Red, Grass, Grass)},
           {T(Red, Grass, Brick, Magic), T(Yellow), T(Red, Yellow, Grass, Brick)},
           {T(Red), T(Grass, Yellow, Water, Brick), T(Red, Grass, Yellow, Water)},
       })
    EXPECT_EQ(Jelly(incoming).TypeAfterMergeWithJelly(Jelly(existing)), merged) << merged.ToString();
}

TEST(Jelly, OnlyKnownKindsAreValidData) {
  // The low byte is the mask and each byte above it holds one kind: Red is 2 and Grass 1, so 2 *
  // 256 + 1 * 65536 = 66048.
  EXPECT_EQ(Jelly(CompoundType(Red, Grass)).DataAsInt64(), 66048);
  for (std::int64_t raw : {0LL, 511LL, 0x0F'0F'0F'0F'FFLL}) EXPECT_TRUE(Jelly::IsValidData(raw)) << raw;
  // In turn: a mask without a kind, a kind above 15, a second kind without a first, a 16 in the
  // third layer, a bit beyond the fourth layer, and a negative number.
  for (std::int64_t raw : {15LL, 16LL << 8, 0x01'00'00LL, 0x10'00'01'00LL, (1LL << 40) + 256, -1LL})
    EXPECT_FALSE(Jelly::IsValidData(raw)) << raw;
}

TEST(Jelly, AskedForADirectionHasEachOfItsAxesJoined) {
  using C = JellyConnection;
  // A diagonal is judged by its two sides: UpLeft alone does not join (-1, 1), yet Left and Down
  // join (-1, -1) without DownLeft. A zero axis asks for nothing.
  for (auto [mask, direction, joined] : {
           std::tuple{int{C::Right}, Vector2(1, 0), true},
           {int{C::Right}, Vector2(-1, 0), false},
           {int{C::Right}, Vector2(1, 1), false},
           {C::Right | C::Up, Vector2(0.5f, 2), true},
           {C::Left | C::Down, Vector2(-1, -1), true},
           {int{C::UpLeft}, Vector2(-1, 1), false},
           {int{C::Unconnected}, Vector2(0, 0), true},
       })
    EXPECT_EQ(Jelly(CompoundType(Red), mask).GotConnection(direction), joined)
        << "mask " << mask << " towards " << direction.x << ", " << direction.y;
}

TEST(JellyConnections, AFullCornerNeedsBothSidesAndTheDiagonal) {
  using namespace JellyConnectionExtensions;
  using C = JellyConnection;
  for (auto [corner, full] : {std::pair{&HasFullCornerTopLeft, C::Left | C::Up | C::UpLeft},
                              {&HasFullCornerTopRight, C::Up | C::Right | C::UpRight},
                              {&HasFullCornerBottomRight, C::Right | C::Down | C::DownRight},
                              {&HasFullCornerBottomLeft, C::Left | C::Down | C::DownLeft}}) {
    EXPECT_TRUE(corner(full)) << full;
    EXPECT_TRUE(corner(C::AllConnections)) << full;
    for (int bit = 1; bit < C::AllConnections; bit <<= 1)
      if (full & bit) EXPECT_FALSE(corner(full & ~bit)) << full << " without " << bit;
  }
}

TEST(JellyMatrix, TheDirtyRectangleCoversEveryWrite) {
  JellyMatrix matrix;
  EXPECT_EQ(matrix.UnmarkDirty(), (Rect{0, 0, 32, 32}));
  matrix.BatchSetJelly(9, 9, Jelly(Red));
  EXPECT_FALSE(matrix.IsDirty());
  matrix.SetJelly(1, 0, std::nullopt);
  matrix.SetJelly(3, 5, Jelly(Red));
  // Columns 1 to 3 and rows 0 to 5 make 3 by 6. Emptying (1, 0) counts as a write, while the batch
  // write at (9, 9) leaves no mark.
  EXPECT_EQ(matrix.UnmarkDirty(), (Rect{1, 0, 3, 6}));
}

TEST(JellyMatrix, DoesNotWrapIntoTheNextRow) {
  const JellyMatrix matrix({256, 256, 256, 256}, {2, 2});
  // All four cells are filled, so an unchecked row * width + column would take (2, 0) for the
  // filled cell (0, 1).
  for (auto [x, y] : {std::pair{2, 0}, {-1, 1}, {0, 2}, {1, -1}}) EXPECT_TRUE(matrix.IsEmpty(x, y));
}

TEST(JellyMatrix, PrintsItsKindsAndMasksRowByRow) {
  std::string printed;
  const Log::Listener listener([&](const Log::Line& line) { printed = line.message; });
  const Jelly joined(Red, JellyConnection::Up);
  JellyMatrix({joined.DataAsInt64(), 0, 0, 0}, {2, 2}).DebugPrintMatrix();
  EXPECT_EQ(printed, "<color=" + JellyTypeExtensions::DebugColorString(Red) + ">j</color>:2 0:0 \n0:0 0:0 \n");
}

// What a cell's mask must be, whatever the order in which the cells were filled.
int MaskByTheRule(const JellyMatrix& grid, Vector2i cell) {
  const auto same = [&](int dx, int dy) {
    return grid.GetJelly(cell.X, cell.Y)->SameAsJelly(grid.GetJelly(cell.X + dx, cell.Y + dy));
  };
  int mask = 0;
  for (int direction : Jelly::AllConnections) {
    const auto [dx, dy] = OffsetFromConnection(direction);
    // For a side, one of the last two checks compares the cell with itself and passes. A diagonal
    // needs both sides too.
    if (same(dx, dy) && same(dx, 0) && same(0, dy)) mask |= direction;
  }
  return mask;
}

void Replace(JellyMatrix& grid, Vector2i cell, JellyType type) {
  const auto around = [&](std::size_t i) { return cell + OffsetFromConnection(Jelly::AllConnections[i]); };
  JellyNeighbours neighbours;
  for (std::size_t i = 0; i < neighbours.size(); ++i) neighbours[i] = grid.GetJelly(around(i).X, around(i).Y);
  // On removal the old jelly is still the centre, so that the neighbours can be parted from it;
  // the cell is emptied only at the end.
  std::optional<Jelly> centre = type == None ? grid.GetJelly(cell.X, cell.Y) : Jelly(type);
  UpdateConnections(centre, neighbours, type == None);
  for (std::size_t i = 0; i < neighbours.size(); ++i) grid.SetJelly(around(i).X, around(i).Y, neighbours[i]);
  grid.SetJelly(cell.X, cell.Y, type == None ? std::nullopt : centre);
}

TEST(JellyConnections, FollowTheRuleAfterAnyRunOfEdits) {
  constexpr std::array kKinds{None, Red, Red, Red, Yellow};
  Random::Seed(1);
  JellyMatrix grid({6, 6});
  for (int edit = 0; edit < 3000; ++edit) {
    Replace(grid, {Random::Range(1, 5), Random::Range(1, 5)}, Random::Pick(kKinds));
    for (int i = 0; i < grid.Length(); ++i) {
      // MaskByTheRule dereferences the cell's jelly, so empty cells must be passed over.
      if (grid.IsEmpty(i)) continue;
      ASSERT_EQ(grid.GetConnections(i), MaskByTheRule(grid, grid.IToXY(i))) << "edit " << edit;
    }
  }
}

}  // namespace
}  // namespace kelmo
