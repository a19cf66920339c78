// Whole turns on known boards: what the model, the views, the score and the round statistics
// look like when input reopens, and how long the chain of waits took.
#include "data/BoardJson.h"
#include "data/ManagerLocalData.h"
#include "e2e/GameFixture.h"

namespace E2E {
namespace {

using Models::Blocks;

class TurnTest : public GameFixture {};

constexpr double Frame = 1.0 / 60.0;

const std::vector<BlockRecords> Queue = StackingRows(4);

struct TurnCase {
  const char* name;
  BlockRecords board;
  int score;
  int columns, posIndex;
  int scoreAfter;
  int removeNumber, comboNumber, highCombo, stepScore;
  int clearTypeA, clearTypeB2, clearTypeC;
  double wait;  // the chain's waits from the move to input reopening
  int rowsAfter;
};

class TurnCaseTest : public GameFixture, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnCaseTest, ScoresCountsAndWaits) {
  const TurnCase& c = GetParam();
  StartWith(c.board, Queue, c.score);
  ASSERT_EQ(Score(), c.score);
  const double took = PlayDragTimed(c.posIndex, c.columns);

  EXPECT_EQ(Score(), c.scoreAfter);
  EXPECT_EQ(Status().SlideNumber, 1);
  EXPECT_EQ(Status().RemoveNumber, c.removeNumber);
  EXPECT_EQ(Status().ComboNumber, c.comboNumber);
  EXPECT_EQ(Status().HighComboNumber, c.highCombo);
  EXPECT_EQ(Screen().StepScore(), c.stepScore);
  EXPECT_EQ(Status().clearTypeA, c.clearTypeA);
  EXPECT_EQ(Status().clearTypeB2, c.clearTypeB2);
  EXPECT_EQ(Status().clearTypeC, c.clearTypeC);
  EXPECT_EQ(Screen().ClearCombo(), -1);
  EXPECT_EQ(Blocks::GetHangNum(), c.rowsAfter) << Picture();
  // Each wait ends on the first frame at or after it; a few frames of slack, never less.
  EXPECT_GE(took, c.wait - 1e-9);
  EXPECT_LE(took, c.wait + 6 * Frame);
  ExpectViewsMatchModel();
  // The save point stored what the round now is.
  EXPECT_EQ(Manager::ManagerLocalData::GetIntData("SCORE_CUR"), c.scoreAfter);
  EXPECT_EQ(Manager::ManagerLocalData::GetStringData("BLOCKS_DATA"), Models::BoardToJson(Blocks::GetBlocksData()));
}

INSTANTIATE_TEST_SUITE_P(
    Boards, TurnCaseTest,
    ::testing::Values(
        // A drag that completes nothing: one rise, nothing else.
        TurnCase{"NoClear",
                 {{4, 1, 0, 0, 0, 0}, {2, 2, 5, 0, 0, 0}, {1, 3, 8, 0, 0, 0}, {2, 4, 10, 0, 0, 0}},
                 0, 2, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0.23, 3},
        // One row: 4 + 3 + 1 cells at 1 point; the board empties, rises once after the drag and
        // once to its minimum height of 2. The dragged block fell one row into the clear.
        TurnCase{"OneRow", OneRowBoard, 0, 3, 12, 8, 1, 0, 0, 1, 1, 0, 0, 0.17 + 0.25 + 0.02 + 0.23 + 0.23, 2},
        // Two rows in one clear step: moving D from under A and B drops both into column 7.
        // Row 0 scores 8, row 1 scores 8 doubled; combo 1. B fell two rows into D's row.
        TurnCase{"TwoRowsOneStep",
                 {{4, 1, 0, 0, 0, 0}, {3, 2, 4, 0, 0, 0},                       // row 0: 0..6
                  {3, 3, 8, 0, 0, 0}, {2, 4, 11, 0, 0, 0}, {2, 5, 14, 0, 0, 0},  // row 1: 0..4, D 6..7
                  {1, 1, 23, 0, 0, 0},                                          // A
                  {1, 2, 31, 0, 0, 0}},                                         // B
                 0, -1, 14, 24, 2, 1, 1, 1, 0, 1, 1, 0.17 + 0.25 + 0.02 + 0.23 + 0.23, 2},
        // Two clear steps: row 1 clears (8), then H falls two rows and completes row 0 (8 again:
        // the row factor starts over), but the combo keeps counting.
        TurnCase{"TwoSteps",
                 {{3, 1, 0, 0, 0, 0}, {4, 2, 4, 0, 0, 0},   // row 0: 0..2, 4..7
                  {4, 3, 8, 0, 0, 0}, {3, 4, 12, 0, 0, 0},  // row 1: 0..6
                  {1, 5, 19, 0, 0, 0}, {1, 1, 20, 0, 0, 0}},  // H over column 3, K slides 3 right
                 0, 3, 20, 16, 2, 1, 1, 1, 1, 0, 0,
                 0.17 + 0.25 + 0.02 + 0.17 + 0.25 + 0.02 + 0.23 + 0.23, 2},
        // A frozen block in the cleared row doubles the step's score and stays, thawed.
        TurnCase{"IceDoubles",
                 {{4, 1, 0, 0, 2, 0}, {3, 2, 4, 0, 0, 0}, {1, 3, 12, 0, 0, 0}},
                 0, 3, 12, 16, 1, 0, 0, 1, 1, 0, 0, 0.17 + 0.25 + 0.02 + 0.23, 2},
        // An all-clear that lifts the score to a minimum height of 3 (80 points): counted, then
        // topped up row by row.
        TurnCase{"AllClearTopUp", OneRowBoard, 79, 3, 12, 87, 1, 0, 0, 1, 1, 0, 0,
                 0.17 + 0.25 + 0.02 + 0.23 + 0.23 + 0.23, 3}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

TEST_F(TurnTest, AllClearIsCountedOnce) {
  StartWith(OneRowBoard, Queue, 79);
  PlayDrag(12, 3);
  EXPECT_EQ(Status().AllClearCount, 1);
}

TEST_F(TurnTest, IceBlockThawsAndKeepsItsView) {
  StartWith({{4, 1, 0, 0, 2, 0}, {3, 2, 4, 0, 0, 0}, {1, 3, 12, 0, 0, 0}}, Queue);
  PlayDrag(12, 3);
  EXPECT_EQ(Status().RemoveFrozen, 1);
  // The thawed block rose with the next row.
  auto thawed = Blocks::GetBlockDataByIndex(8);
  ASSERT_TRUE(thawed);
  EXPECT_EQ((*thawed)[+Blocks::Key::Length], 4);
  EXPECT_EQ((*thawed)[+Blocks::Key::Ice], Blocks::IceThawed);
}

TEST_F(TurnTest, StepScoreCountsScoringTurnsAndResetsOnATurnWithoutClear) {
  StartWith(OneRowBoard, Queue);
  PlayDrag(12, 3);
  EXPECT_EQ(Screen().StepScore(), 1);
  EXPECT_EQ(Status().StepScore, 1);
  // Row 1 is the first queued row; its 4-block slides into column 7, which completes nothing.
  const int from = 11;
  ASSERT_TRUE(Blocks::HaveBlock(from)) << Picture();
  PlayDrag(from, 1);
  EXPECT_EQ(Status().RemoveNumber, 1) << Picture();
  EXPECT_EQ(Screen().StepScore(), 0);
  EXPECT_EQ(Status().StepScore, 1);  // the round's record stays
}

}  // namespace
}  // namespace E2E
