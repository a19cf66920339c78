// Starting, restoring and restarting a round; what the game screen does when the store or the
// views are not what they should be; scores at the top of the int range; the back key.
#include <climits>

#include "data/BoardJson.h"
#include "data/GuideData.h"
#include "data/ManagerLocalData.h"
#include "e2e/GameFixture.h"
#include "effects/EffectController.h"
#include "effects/MaterPool.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/SceneScripts.h"

namespace E2E {
namespace {

using Models::Blocks;

const std::vector<BlockRecords> Queue = StackingRows(3);

// Three rows, nothing falls, nothing is full.
const BlockRecords StableBoard = {
    {4, 1, 0, 0, 0, 0}, {3, 2, 4, 0, 0, 0},
    {2, 3, 8, 0, 0, 0}, {3, 4, 10, 0, 2, 0},
    {1, 5, 16, 0, 0, 0}, {1, 1, 20, Blocks::SpecialGold, 0, 0},
};


class RoundTest : public GameFixture {};

TEST_F(RoundTest, RestoredBoardAppearsAsStoredAndKeepsTheFrozenQueueCount) {
  SaveBoard(StableBoard, 345);
  Manager::GameStatus status;
  status.SlideNumber = 7;
  status.DWAD_REMAINING_STEP = 2;
  Manager::ManagerLocalData::SetTableData("GAME_STATUS", status);
  Start();
  EXPECT_EQ(Models::BoardToJson(Blocks::GetBlocksData()), Models::BoardToJson(BoardOf(StableBoard)));
  EXPECT_EQ(Score(), 345);
  EXPECT_EQ(Status().SlideNumber, 7);
  EXPECT_EQ(Status().DWAD_REMAINING_STEP, 2);
  EXPECT_EQ(Screen().ReadyBlocksData().size(), 3u);
  ExpectViewsMatchModel();
}

TEST_F(RoundTest, SavedBoardThatFailsTheCheckStartsANewRound) {
  Open();
  // Two blocks covering cell 1.
  Manager::ManagerLocalData::SetStringData(
      "BLOCKS_DATA", Models::BoardToJson(BoardOf({{2, 1, 0, 0, 0, 0}, {2, 2, 1, 0, 0, 0}, {1, 3, 8, 0, 0, 0}})));
  Manager::ManagerLocalData::SetIntData("SCORE_CUR", 500);
  Engine::Log::Capture log;
  Start();
  EXPECT_EQ(log.Count("the saved board was refused; a new round starts"), 1);
  EXPECT_TRUE(Manager::ManagerLocalData::HaveData("BLOCKS_DATA_REJECTED"));
  // A new round: the stored score is gone (the first rows may already have scored a little).
  EXPECT_LT(Score(), 100);
  EXPECT_EQ(Status().SlideNumber, 0);
  EXPECT_GE(Blocks::GetHangNum(), Blocks::GetMaxHangNumByScore(0));
  EXPECT_TRUE(Models::Player::UserCanMove());
  ExpectViewsMatchModel();
}

TEST_F(RoundTest, DragOfABlockWithoutViewRebuildsTheViewsAndMovesNothing) {
  StartWith(OneRowBoard, Queue);
  Screen().RemoveBlockItemByIndex(12, false);
  Engine::Log::Capture log;
  // No finger can touch a view that is not there: the move comes as the turn would get it.
  Screen().MoveEnd(Models::MoveData{3, 0, 12}, "", false, true);
  ASSERT_TRUE(StepUntilInput());
  EXPECT_EQ(log.Count("views out of step with the board"), 1);
  EXPECT_EQ(Status().SlideNumber, 0);
  EXPECT_TRUE(Blocks::HaveBlock(12));
  EXPECT_EQ(Score(), 0);
  ExpectViewsMatchModel();
}

TEST_F(RoundTest, FallThatFindsNoViewRebuildsAtTheEndOfTheTurn) {
  // The block over the gap has lost its view; the drag makes it fall.
  // Row 0 columns 0..6; row 1: a 2-block at 8 and a 2-block at 14 (columns 6..7, over the
  // gap at 7, held by column 6); row 2: a single block at 23 on top of it.
  StartWith({{4, 1, 0, 0, 0, 0}, {3, 2, 4, 0, 0, 0}, {2, 4, 8, 0, 0, 0}, {2, 3, 14, 0, 0, 0}, {1, 5, 23, 0, 0, 0}},
            Queue);
  Screen().RemoveBlockItemByIndex(23, false);
  Engine::Log::Capture log;
  PlayDrag(14, -1);  // the 2-block leaves column 7; the single block falls into row 0
  EXPECT_EQ(log.Count("views out of step with the board"), 1);
  EXPECT_EQ(Status().RemoveNumber, 1);
  ExpectViewsMatchModel();
}

TEST_F(RoundTest, RestartStartsANewRoundAndKeepsTheBestScore) {
  StartWith(OneRowBoard, Queue, 70);
  PlayDrag(12, 3);
  ASSERT_EQ(Score(), 78);
  Manager::ManagerLocalData::SetIntData("SCORE_BEST", 0);
  Models::Player::GetState()._bestScore = 0;
  Screen().RestartGame(true);
  ASSERT_TRUE(StepUntilInput());
  EXPECT_LT(Score(), 78);
  EXPECT_EQ(Models::Player::GetBestScore(), 78);
  EXPECT_TRUE(Status().IsRestart);
  EXPECT_EQ(Status().SlideNumber, 0);
  EXPECT_FALSE(Manager::ManagerLocalData::HaveData("LAST_BLOCKS_DATAS"));
  EXPECT_GE(Blocks::GetHangNum(), Blocks::GetMaxHangNumByScore(0));
  ExpectViewsMatchModel();
}

TEST_F(RoundTest, ScoreStopsAtTheLargestInt) {
  // Six rows deep (the minimum height up there); K falls five rows into row 0's gap.
  BlockRecords board = {{4, 1, 0, 0, 0, 0}, {3, 2, 4, 0, 0, 0}};
  for (int row = 1; row <= 4; ++row) {
    board.push_back({4, 3, row * 8, 0, 0, 0});
    board.push_back({3, 4, row * 8 + 4, 0, 0, 0});
  }
  board.push_back({1, 5, 40, 0, 0, 0});
  StartWith(board, Queue, INT_MAX - 3);
  PlayDrag(40, 7);
  EXPECT_EQ(Score(), INT_MAX);
  EXPECT_EQ(Status().clearTypeA2, 1);
  EXPECT_EQ(Manager::ManagerLocalData::GetIntData("SCORE_CUR"), INT_MAX);
}

TEST_F(RoundTest, BackKeyQuitsAtOnceWhenIdleAndAfterTheSavePointDuringATurn) {
  StartWith(OneRowBoard, Queue);
  StartTurn(12, 3);
  Engine::Input::InjectBackKey(true);
  Frames(1);
  Engine::Input::InjectBackKey(false);
  Frames(2);
  EXPECT_FALSE(Game().World().QuitRequested()) << "quit before the turn was saved";
  EXPECT_TRUE(Screen().QuitPending());
  ASSERT_TRUE(StepUntilInput());
  EXPECT_TRUE(Game().World().QuitRequested());
  EXPECT_FALSE(Engine::SettingsStore::Current().HasPendingWrites());
}

TEST_F(RoundTest, BackKeyDoesNotCountPlayTimeInItsFrame) {
  StartWith(OneRowBoard, Queue);
  const float before = Status().InningTime;
  Engine::Input::InjectBackKey(true);
  Frames(1);
  Engine::Input::InjectBackKey(false);
  const float afterDown = Status().InningTime;
  Frames(1);
  EXPECT_FLOAT_EQ(afterDown - before, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(Status().InningTime, afterDown);
  EXPECT_TRUE(Game().World().QuitRequested());
}

}  // namespace
}  // namespace E2E

namespace E2E {
namespace {

TEST_F(RoundTest, DangerFrameShowsOnANineRowBoardAndLeavesWithANewRound) {
  StartWith(RowsUpTo(9), Queue);
  auto* effects = Screen().GetGameObject()->GetComponent<UI::EffectController>();
  ASSERT_NE(effects, nullptr);
  EXPECT_TRUE(effects->IsShowingDeadWarning());
  Screen().RestartGame(false);
  ASSERT_TRUE(StepUntilInput());
  EXPECT_FALSE(effects->IsShowingDeadWarning());
}

TEST_F(RoundTest, HintShowsAfterSevenIdleSecondsAndADragHidesIt) {
  StartWith(OneRowBoard, Queue);
  auto* effects = Screen().GetGameObject()->GetComponent<UI::EffectController>();
  ASSERT_NE(effects, nullptr);
  RunFor(6.5);
  EXPECT_FALSE(effects->IsShowingClearTip());
  RunFor(1.0);
  EXPECT_TRUE(effects->IsShowingClearTip());
  EXPECT_EQ(Status().GuideTime, 1);
  PlayDrag(12, 3);
  EXPECT_FALSE(effects->IsShowingClearTip());
}

}  // namespace
}  // namespace E2E

namespace E2E {
namespace {

TEST_F(RoundTest, WithoutAnEffectControllerTheTurnStillRunsAndSaysSoOnce) {
  Engine::Log::Capture log;
  StartWith(OneRowBoard, Queue, 0, "3", [] {
    auto* dialog = UI::SceneScripts::GamePlayObject();
    ASSERT_NE(dialog, nullptr);
    Engine::World::Get().Destroy(dialog->GetComponent<UI::EffectController>());
  });
  PlayDrag(12, 3);
  EXPECT_EQ(Score(), 8);
  ExpectViewsMatchModel();
  EXPECT_EQ(log.Count("the scene has no EffectController"), 1);
}

TEST_F(RoundTest, RestoreWhileTheGuideRunsDropsTheSavedBoard) {
  Open();
  Manager::GuideData guide;  // the guide from its start
  Manager::ManagerLocalData::SetTableData("GUIDE", guide);
  SaveBoard({{4, 1, 0, Blocks::SpecialGold, 0, 0}, {3, 2, 4, 0, 0, 0}, {2, 3, 8, 0, 0, 0}}, 40);
  Start();
  EXPECT_FALSE(Blocks::HaveSpecial(0)) << Picture();
  ExpectViewsMatchModel();
}

}  // namespace
}  // namespace E2E

namespace E2E {
namespace {

// Row 0 covers columns 0..6; a single block in row 1 can slide without completing anything.
const BlockRecords TwoRowBoard = {{4, 1, 0, 0, 0, 0}, {3, 2, 4, 0, 0, 0}, {1, 3, 8, 0, 0, 0}};

TEST_F(RoundTest, FrozenQueueHoldsRowsBackForItsTurnsThenRisesAgain) {
  SaveBoard(TwoRowBoard);
  Manager::ManagerLocalData::SetIntData("SCORE_BEST", 1000000);
  Manager::GameStatus status;
  status.DWAD_REMAINING_STEP = 2;
  Manager::ManagerLocalData::SetTableData("GAME_STATUS", status);
  Start();
  SetReadyRows(Queue);
  ASSERT_EQ(Status().DWAD_REMAINING_STEP, 2);
  PlayDrag(8, 1);
  EXPECT_EQ(Blocks::GetHangNum(), 2);
  EXPECT_EQ(Status().DWAD_REMAINING_STEP, 1);
  PlayDrag(9, 1);
  EXPECT_EQ(Blocks::GetHangNum(), 2);
  EXPECT_EQ(Status().DWAD_REMAINING_STEP, 0);
  PlayDrag(10, 1);
  EXPECT_EQ(Blocks::GetHangNum(), 3);  // rows rise again
  ExpectViewsMatchModel();
}

TEST_F(RoundTest, RiseToTenRowsEndsTheRoundWithInputClosedAndTheBoardSaved) {
  BlockRecords board = RowsUpTo(9);
  board.pop_back();  // row 8 keeps only its 4-block, so a block can slide there
  StartWith(board, Queue);
  StartTurn(64, 1);
  ASSERT_TRUE(StepUntilInput());
  EXPECT_TRUE(Screen().RoundOver());
  EXPECT_FALSE(Models::Player::UserCanMove());
  EXPECT_EQ(Blocks::GetHangNum(), 10);
  EXPECT_TRUE(Status().continueShould);
  EXPECT_TRUE(Status().videoReady);
  EXPECT_EQ(Manager::ManagerLocalData::GetStringData("BLOCKS_DATA"), Models::BoardToJson(Blocks::GetBlocksData()));
  EXPECT_FALSE(Engine::SettingsStore::Current().HasPendingWrites());
}

}  // namespace
}  // namespace E2E

namespace E2E {
namespace {

TEST_F(RoundTest, WithoutTheTemplateHolderTheViewsComeFromTheScenesOwnTemplate) {
  Engine::Log::Capture log;
  StartWith(OneRowBoard, Queue, 0, "3", [] {
    auto* dialog = UI::SceneScripts::GamePlayObject();
    ASSERT_NE(dialog, nullptr);
    Engine::World::Get().Destroy(dialog->GetComponent<UI::MaterPool>());
  });
  EXPECT_EQ(log.Count("GamePlayDialog.LoadResAsync_BlockItem: the scene has no MaterPool"), 1);
  ExpectViewsMatchModel();
  PlayDrag(12, 3);
  EXPECT_EQ(Score(), 8);
}

}  // namespace
}  // namespace E2E
