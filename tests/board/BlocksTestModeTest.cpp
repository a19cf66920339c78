/*
 * Checks the scripted test mode, first the fixed answers of a BlocksTest object alone, then how
 * Blocks behaves once one is installed. From then on GetNextBlocksData hands out the script's rows
 * in order, and empty rows after the last.
 */
#include <gtest/gtest.h>

#include "RowsFixture.h"
#include "board/BlocksTest.h"

namespace {

using Models::Blocks;
using Models::BlocksTest;

TEST(BlocksTestObject, FixedAnswers) {
  BlocksTest test({}, {2, 1});
  EXPECT_EQ(test.GetSpecialGoldEffType(), 2);
  EXPECT_EQ(BlocksTest().GetSpecialGoldEffType(), 0);
  // The answer does not simply grow with the argument: 1 and 3 give 3, 4 gives 4, while 0 and 5
  // both give 6.
  const std::pair<int, int> hangs[] = {{0, 6}, {1, 3}, {3, 3}, {4, 4}, {5, 6}};
  for (const auto& [moves, hang] : hangs) EXPECT_EQ(test.GetMaxHangNumByScore(moves), hang) << moves;
  EXPECT_EQ(test.GetIceBlocks(2), (std::vector<int>{1, 5}));
  EXPECT_TRUE(test.GetIceBlocks(1).empty());
  EXPECT_TRUE(test.GetIceBlocks(3).empty());
  EXPECT_TRUE(test.ShouldAddBlockItems());
  EXPECT_TRUE(test.EnableAutoClear());
  EXPECT_FALSE(test.ShouldShowClearHangEff());
  EXPECT_EQ(test.GetStartScore(), 10000);
}

class BlocksTestMode : public BoardFixture::RowsTest {};

// The board moves the records it gets; the script must come out the same each time it is read.
TEST_F(BlocksTestMode, ScriptedRowsAreFreshRecordsThenEmpty) {
  EXPECT_FALSE(Blocks::IsTesting());
  auto test = std::make_shared<BlocksTest>(
      std::vector<std::vector<Models::BlockRecord>>{{{2, 1, 0, 0, 0, 0}, {3, 2, 4, 0, 0, 0}}, {{4, 3, 1, 0, 0, 0}}});
  Blocks::SetBlocksTest(test);
  EXPECT_TRUE(Blocks::IsTesting());
  EXPECT_EQ(Blocks::GetBlocksTest(), test);

  const Models::BlockRow first = Blocks::GetNextBlocksData();
  ASSERT_EQ(first.size(), 2u);
  Blocks::UpBlocks();
  Blocks::AddBlocks(first);
  Blocks::MoveBlock({1, 0, 0});
  // The board moved the very record it was handed, from 0 to 1, which is why the script has to
  // give out new records and keep its own untouched.
  EXPECT_EQ((*first[0])[+Blocks::Key::Pos], 1);
  EXPECT_EQ(test->RowsLeft(), 1u);

  const Models::BlockRow second = Blocks::GetNextBlocksData();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(*second[0], (Models::BlockRecord{4, 3, 1, 0, 0, 0}));
  EXPECT_TRUE(Blocks::GetNextBlocksData().empty());
  // Scripted rows leave the block statistics at zero.
  EXPECT_EQ(Status().TotalBlockCount, 0);
  EXPECT_EQ(Blocks::CheckSpecialProtect(), 0);
}

}  // namespace
