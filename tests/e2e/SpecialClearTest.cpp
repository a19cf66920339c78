// Special blocks in a clear, whole turns: bronze splits, the gold replay with its colour clear,
// rainbow edges with a chain; the extra waits they add differ by layout variant.
#include "e2e/GameFixture.h"

namespace E2E {
namespace {

using Models::Blocks;

class SpecialClearTest : public GameFixture {};

constexpr double Frame = 1.0 / 60.0;

const std::vector<BlockRecords> Queue = StackingRows(3);

// Row 0: a bronze 4-block under a plain 4-block; K in row 1 slides over the gap at column 7.
const BlockRecords BronzeBoard = {
    {4, 1, 0, Blocks::SpecialBronze, 0, 0}, {3, 2, 4, 0, 0, 0},
    {4, 3, 8, 0, 0, 0}, {1, 4, 12, 0, 0, 0},
};
// Row 0: a gold 4-block; row 1 holds two pink blocks, the colour the gold then clears.
const BlockRecords GoldBoard = {
    {4, 1, 0, Blocks::SpecialGold, 0, 0}, {3, 2, 4, 0, 0, 0},
    {2, 3, 8, 0, 0, 0}, {2, 3, 10, 0, 0, 0}, {1, 4, 12, 0, 0, 0},
};

struct VariantWait {
  const char* variant;
  double bronzeWait;  // clear step to scoring with a bronze split
  double goldWait;    // the same in the gold's second pass, with two blocks of the colour clear
};

class SpecialByVariant : public GameFixture, public ::testing::WithParamInterface<VariantWait> {};

TEST_P(SpecialByVariant, BronzeSplitsTheBlockAboveIntoPiecesWithViews) {
  const VariantWait& v = GetParam();
  StartWith(BronzeBoard, Queue, 0, v.variant);
  const double took = PlayDragTimed(12, 3);
  // Bronze 4 x 2 + 3 + 1; the 4-block above was cut in two 2-blocks, which fell and rose
  // with the next row into row 1.
  EXPECT_EQ(Score(), 12);
  EXPECT_EQ(Status().SpecialBronze, 1);
  auto a = Blocks::GetBlockDataByIndex(8), b = Blocks::GetBlockDataByIndex(10);
  ASSERT_TRUE(a && b) << Picture();
  EXPECT_EQ((*a)[0], 2);
  EXPECT_EQ((*b)[0], 2);
  ExpectViewsMatchModel();
  // fall, clear step to scoring, scoring to the next pass (with the edge time), the pieces'
  // fall, the empty clear step, the rise.
  const double wait = 0.17 + v.bronzeWait + 0.52 + 0.17 + 0.1 + 0.23;
  EXPECT_GE(took, wait - 1e-9);
  EXPECT_LE(took, wait + 7 * Frame);
}

TEST_P(SpecialByVariant, GoldReplaysThePassThenClearsItsColour) {
  const VariantWait& v = GetParam();
  StartWith(GoldBoard, Queue, 0, v.variant);
  const double took = PlayDragTimed(12, 3);
  // Gold 4 x 2 + 3 + 1 in the row, then the two pink 2-blocks of the colour clear.
  EXPECT_EQ(Score(), 16);
  EXPECT_EQ(Status().RemoveNumber, 1);  // the replayed row counts once
  EXPECT_EQ(Status().SpecialGold, 1);
  EXPECT_EQ(Status().SpecialGoldShake, 1);
  EXPECT_EQ(Status().ScoreWhenSpecialGoldClear, 0);
  for (int i = 0; i < Models::BoardCells; ++i) EXPECT_FALSE(Blocks::HaveSpecial(i)) << i;
  ExpectViewsMatchModel();
  // fall, replay (its pass has nothing to fall), clear step to scoring, the next pass after
  // the edge time, two rises to the minimum height.
  const double wait = 0.17 + 0.17 + v.goldWait + 0.52 + 0.23 + 0.23;
  EXPECT_GE(took, wait - 1e-9);
  EXPECT_LE(took, wait + 7 * Frame);
}

INSTANTIATE_TEST_SUITE_P(Variants, SpecialByVariant,
                         ::testing::Values(
                             // "3": the longer of the gold colour time (0 + 0.1 x 2) and the split
                             // time (0.7 + 0.2), plus 0.7.
                             VariantWait{"3", 0.25 + 0.9 + 0.7, 0.25 + 0.2 + 0.7},
                             // "1": nothing but the special clear time.
                             VariantWait{"1", 0.25 + 0.7, 0.25 + 0.7},
                             // "2": 0.7 - 0.5 for a split; 0.3 + 0.1 x 2 for the colour clear, and
                             // 0.5 more while the gold flashes.
                             VariantWait{"2", 0.25 + 0.2 + 0.7, 0.25 + 0.5 + 0.5 + 0.7}),
                         [](const ::testing::TestParamInfo<VariantWait>& info) {
                           return std::string("Variant") + info.param.variant;
                         });

TEST_F(SpecialClearTest, RainbowChainReachesAFrozenRainbowAndEnds) {
  // R1 in row 0; R2 above it is frozen (so the model keeps it after R1's edge clear); R3 above
  // R2 reaches back down to R2. Each is handled once and the chain ends.
  const BlockRecords board = {
      {2, 1, 0, Blocks::SpecialRainbow, 0, 0}, {4, 2, 2, 0, 0, 0}, {1, 3, 6, 0, 0, 0},
      {2, 4, 8, Blocks::SpecialRainbow, Blocks::IceFrozen, 0}, {1, 5, 11, 0, 0, 0}, {1, 3, 12, 0, 0, 0},
      {2, 2, 16, Blocks::SpecialRainbow, 0, 0},
  };
  StartWith(board, Queue, 0, "1", [] { Models::Constant::SpecialRainbowSwitch = true; });
  ASSERT_TRUE(Blocks::HaveSpecial(8)) << "the restore dropped the rainbow";
  const double took = PlayDragTimed(12, 3);
  // Row 0: R1 2 x 2 + 4 + 1 + 1; the chain: R2 2 x 2 and R3 2 x 2.
  EXPECT_EQ(Score(), 18);
  EXPECT_EQ(Status().RemoveFrozen, 0);
  // Only the single block of column 3 is left, now on the risen row.
  EXPECT_EQ(Blocks::GetHangNum(), 2) << Picture();
  ASSERT_TRUE(Blocks::HaveBlock(11)) << Picture();
  ExpectViewsMatchModel();
  const double wait = 0.17 + 0.95 + 0.52 + 0.17 + 0.1 + 0.23;
  EXPECT_GE(took, wait - 1e-9);
  EXPECT_LE(took, wait + 7 * Frame);
}

}  // namespace
}  // namespace E2E

namespace E2E {
namespace {

TEST_F(SpecialClearTest, GoldReachedOnlyThroughARainbowEdgeStillReplaysAndClearsItsColour) {
  // R1 clears with row 0; the gold block above it is one of R1's edge blocks.
  const BlockRecords board = {
      {2, 1, 0, Blocks::SpecialRainbow, 0, 0}, {4, 2, 2, 0, 0, 0}, {1, 3, 6, 0, 0, 0},
      {2, 4, 8, Blocks::SpecialGold, 0, 0}, {1, 5, 11, 0, 0, 0}, {1, 3, 12, 0, 0, 0},
  };
  StartWith(board, Queue, 0, "1", [] { Models::Constant::SpecialRainbowSwitch = true; });
  PlayDrag(12, 3);
  // Row 0: R1 2 x 2 + 4 + 1 + 1; the gold 2 x 2 from R1's edge; the colour clear takes the
  // single yellow block.
  EXPECT_EQ(Score(), 15);
  EXPECT_EQ(Status().SpecialGoldShake, 1);
  EXPECT_EQ(Status().RemoveNumber, 1);
  for (int i = 0; i < Models::BoardCells; ++i) EXPECT_FALSE(Blocks::HaveSpecial(i)) << i;
  ExpectViewsMatchModel();
}

}  // namespace
}  // namespace E2E
