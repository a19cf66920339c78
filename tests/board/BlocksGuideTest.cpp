/*
 * Checks that the guide hands out scripted rows one by one through Blocks::GetNextBlocksData and
 * goes over to random rows once they run out. TotalBlockCount tells the two apart: it stays at
 * zero through the script and grows with the first random row. Further tests hold that rows are
 * copies of the script and that a stored step decides where the guide resumes.
 */
#include <gtest/gtest.h>

#include "RowsFixture.h"

namespace {

using Models::BlockRecord;
using Models::BlockRow;
using Models::Blocks;
using Models::Player;

// Copies the records out of their pointers, so comparisons look at contents and a later change on
// the board cannot alter what was collected.
std::vector<BlockRecord> Records(const BlockRow& row) {
  std::vector<BlockRecord> out;
  for (const auto& r : row) out.push_back(*r);
  return out;
}

class BlocksGuide : public BoardFixture::RowsTest {
 protected:
  void SetUp() override {
    RowsTest::SetUp();
    SetGuide(0, false);
  }
};

TEST_F(BlocksGuide, ClassicScriptThenRandomRows) {
  // The first number is the length and the third the starting column: {3, 1, 3, ...} covers
  // columns 3 to 5.
  const std::vector<BlockRecord> first = {{2, 1, 0, 0, 0, 0}, {3, 1, 3, 0, 0, 0}};
  const std::vector<BlockRecord> fourth = {{2, 4, 0, 0, 0, 0}, {2, 5, 4, 0, 0, 0}, {2, 1, 6, 0, 0, 0}};
  const std::vector<BlockRecord> last = {{1, 3, 0, 0, 0, 0}, {3, 4, 3, 0, 0, 0}, {2, 1, 6, 0, 0, 0}};
  std::vector<std::vector<BlockRecord>> rows;
  for (int i = 0; i < 10; ++i) rows.push_back(Records(Blocks::GetNextBlocksData()));
  EXPECT_EQ(rows[0], first);
  EXPECT_EQ(rows[3], fourth);
  EXPECT_EQ(rows[9], last);
  EXPECT_EQ(Player::GetGuideNextHangIndex(), 10);
  // Scripted rows are not counted as generated blocks.
  EXPECT_EQ(Status().TotalBlockCount, 0);

  const BlockRow eleventh = Blocks::GetNextBlocksData();
  EXPECT_GT(Status().TotalBlockCount, 0) << "the eleventh row is a random one";
  // The position stops at 10 once the script is used up; random rows do not advance it.
  EXPECT_EQ(Player::GetGuideNextHangIndex(), 10);
}

TEST_F(BlocksGuide, NewScriptHasElevenRows) {
  Models::Constant::GuideVersion = "new";
  std::vector<std::vector<BlockRecord>> rows;
  for (int i = 0; i < 11; ++i) rows.push_back(Records(Blocks::GetNextBlocksData()));
  EXPECT_EQ(rows[3], (std::vector<BlockRecord>{{1, 4, 3, 0, 0, 0}}));
  EXPECT_EQ(rows[7], (std::vector<BlockRecord>{{4, 1, 2, 0, 0, 0}, {2, 2, 6, 0, 0, 0}}));
  EXPECT_EQ(Status().TotalBlockCount, 0);
  Blocks::GetNextBlocksData();
  EXPECT_GT(Status().TotalBlockCount, 0);
}

// The board moves and clears the records it is given; a second run of the guide must still see
// the script as written.
TEST_F(BlocksGuide, HandedOutRowsAreCopiesSoMovesNeverChangeTheScript) {
  const BlockRow row = Blocks::GetNextBlocksData();
  Blocks::UpBlocks();
  Blocks::AddBlocks(row);
  Blocks::MoveBlock({1, 0, 3});
  Blocks::UpBlocks();
  (*row[0])[+Blocks::Key::Length] = 0;
  // From column 3 one step right is 4, and one row up adds 8. The change shows in row because the
  // board works on the very records it was handed.
  EXPECT_EQ((*row[1])[+Blocks::Key::Pos], 12);

  Player::GetState()._guideDataNextHangIndex = 0;
  EXPECT_EQ(Records(Blocks::GetNextBlocksData()),
            (std::vector<BlockRecord>{{2, 1, 0, 0, 0, 0}, {3, 1, 3, 0, 0, 0}}));
}

TEST_F(BlocksGuide, ResumesAtTheFirstRowOfTheStoredStep) {
  // (stored step, first row handed out after a restart)
  const std::pair<int, std::vector<BlockRecord>> cases[] = {
      {1, {{2, 2, 0, 0, 0, 0}, {3, 2, 2, 0, 0, 0}}},
      {2, {{2, 4, 0, 0, 0, 0}, {2, 5, 4, 0, 0, 0}, {2, 1, 6, 0, 0, 0}}},
      {3, {{2, 3, 0, 0, 0, 0}, {3, 4, 4, 0, 0, 0}}},
  };
  for (const auto& [step, row] : cases) {
    Manager::GuideData guide;
    guide.step = step;
    // Stored before the reset and InitData, which together stand for a restart.
    Manager::ManagerLocalData::SetTableData("GUIDE", guide);
    Player::ResetState();
    Player::InitData();
    ASSERT_TRUE(Player::IsInGuide());
    EXPECT_EQ(Records(Blocks::GetNextBlocksData()), row) << "step " << step;
  }
  // Past the last step no scripted row is left.
  Manager::GuideData guide;
  guide.step = 4;
  Manager::ManagerLocalData::SetTableData("GUIDE", guide);
  Player::ResetState();
  Player::InitData();
  // 100 lies past the ten classic rows, so the next call gives a random one.
  EXPECT_EQ(Player::GetGuideNextHangIndex(), 100);
  const int before = Status().TotalBlockCount;
  Blocks::GetNextBlocksData();
  EXPECT_GT(Status().TotalBlockCount, before);
}

TEST_F(BlocksGuide, ClassicStepsEndAfterFour) {
  EXPECT_EQ(Player::GetGuideStepData(2), (Player::GuideStep{36, 27}));
  EXPECT_FALSE(Player::GetGuideStepData(4));
}

}  // namespace
