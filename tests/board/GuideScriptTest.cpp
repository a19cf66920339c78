/*
 * Checks the fixed rows and steps of the guide, looked up by script name, and the BlocksTest
 * object that deals out rows given to it by hand. A row is a list of block records whose first
 * slot is the length and whose third is the start column. The guide lookups do not depend on each
 * other, while BlocksTest moves on by one row with each request, so the order of calls matters
 * there.
 */
#include "board/GuideScript.h"

#include <gtest/gtest.h>

#include "board/BlocksTest.h"

namespace {

using Models::BlockRecord;
using Models::GuideScript;

TEST(GuideScript, ClassicAndNewScriptsHaveTheirRows) {
  const auto classic = GuideScript::Rows("");
  ASSERT_EQ(classic.size(), 10u);
  EXPECT_EQ(classic[0], (std::vector<BlockRecord>{{2, 1, 0, 0, 0, 0}, {3, 1, 3, 0, 0, 0}}));
  EXPECT_EQ(classic[3], (std::vector<BlockRecord>{{2, 4, 0, 0, 0, 0}, {2, 5, 4, 0, 0, 0}, {2, 1, 6, 0, 0, 0}}));
  EXPECT_EQ(classic[9], (std::vector<BlockRecord>{{1, 3, 0, 0, 0, 0}, {3, 4, 3, 0, 0, 0}, {2, 1, 6, 0, 0, 0}}));

  const auto fresh = GuideScript::Rows("new");
  ASSERT_EQ(fresh.size(), 11u);
  EXPECT_EQ(fresh[3], (std::vector<BlockRecord>{{1, 4, 3, 0, 0, 0}}));
  EXPECT_EQ(fresh[7], (std::vector<BlockRecord>{{4, 1, 2, 0, 0, 0}, {2, 2, 6, 0, 0, 0}}));
  EXPECT_EQ(fresh[10], classic[9]);

  // Every scripted row lies inside row 0 without overlaps and leaves a cell free.
  for (const auto* script : {&classic, &fresh}) {
    for (const auto& row : *script) {
      int end = 0;
      int covered = 0;
      for (const BlockRecord& r : row) {
        // Starting at or after the previous end rules out overlap and also demands left-to-right
        // order. In the first classic row, lengths 2 at 0 and 3 at 3 cover 5 cells.
        EXPECT_GE(r[2], end);
        end = r[2] + r[0];
        covered += r[0];
      }
      EXPECT_LE(end, 8);
      EXPECT_LT(covered, 8);
    }
  }
}

TEST(GuideScript, StepsAndResumeRows) {
  EXPECT_EQ(GuideScript::Steps("").size(), 4u);
  EXPECT_EQ(GuideScript::GetGuideStepData("", 2), (std::array<int, 2>{36, 27}));
  EXPECT_EQ(GuideScript::GetGuideStepData("", 3), (std::array<int, 2>{12, 5}));
  EXPECT_FALSE(GuideScript::GetGuideStepData("", 4));
  EXPECT_FALSE(GuideScript::GetGuideStepData("", -1));
  EXPECT_EQ(GuideScript::GetGuideStepData("new", 1), (std::array<int, 2>{0, 2}));
  EXPECT_EQ(GuideScript::GetGuideStepData("new", 2), (std::array<int, 2>{27, 30}));
  EXPECT_FALSE(GuideScript::GetGuideStepData("new", 3));

  // Steps 0 to 3 resume at rows 0, 1, 3 and 7. A step outside that range gives 100, which lies
  // past the end of both scripts, the longer one having 11 rows.
  const std::pair<int, int> starts[] = {{0, 0}, {1, 1}, {2, 3}, {3, 7}, {4, 100}, {-1, 100}};
  for (const auto& [step, row] : starts) EXPECT_EQ(GuideScript::GetGuideStepHangStartIndex(step), row) << step;
}

TEST(BlocksTestObject, ScriptedRowsAreFreshCopiesThenEmpty) {
  Models::BlocksTest test({{{2, 1, 0, 0, 0, 0}}, {{4, 2, 4, 0, 0, 0}}}, {2, 1});
  auto first = test.GetNextBlocksData();
  ASSERT_EQ(first.size(), 1u);
  (*first[0])[2] = 40;  // the board moves it
  // The second request must give the second row, whose length is 4.
  EXPECT_EQ(test.GetNextBlocksData()[0]->at(0), 4);
  EXPECT_TRUE(test.GetNextBlocksData().empty());
  EXPECT_EQ(test.GetSpecialGoldEffType(), 2);
  EXPECT_EQ(Models::BlocksTest().GetSpecialGoldEffType(), 0);

  const std::pair<int, int> hangs[] = {{0, 6}, {1, 3}, {3, 3}, {4, 4}, {5, 6}};
  for (const auto& [moves, hang] : hangs) EXPECT_EQ(test.GetMaxHangNumByScore(moves), hang) << moves;
  EXPECT_EQ(test.GetIceBlocks(2), (std::vector<int>{1, 5}));
  EXPECT_TRUE(test.GetIceBlocks(1).empty());
  EXPECT_TRUE(test.GetIceBlocks(3).empty());
}

}  // namespace
