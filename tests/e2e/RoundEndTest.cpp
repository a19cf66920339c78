// The end of a round in the real game: the overflow and what follows it (second chance,
// undo, greying, a new round), the prop results, expired gold, the danger frame, the hint.
#include "e2e/GameFixture.h"

#include "data/AFData.h"
#include "data/ManagerLocalData.h"
#include "dialogs/GameOverDialog.h"
#include "dialogs/GameOverDialogA.h"
#include "services/ManagerDialog.h"
#include "effects/EffectController.h"
#include "effects/MaterPool.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"

namespace E2E {
namespace {

using Manager::ManagerDialog;
using Manager::ManagerLocalData;
using Models::Blocks;
using Models::Constant;
using Result = UI::GamePlayDialog::RewardResult;

// Each row is a 4-block at cell 0 and a 3-block at cell 4, seven of eight columns, so a risen row
// is not full by itself and clears nothing.
std::vector<BlockRecords> SameRows(int n) {
  return std::vector<BlockRecords>(static_cast<std::size_t>(n), BlockRecords{{4, 2, 0, 0, 0, 0}, {3, 4, 4, 0, 0, 0}});
}

// Collects key and value of each history entry still stored, so a failed comparison with the empty
// string prints what was left behind.
std::string HistoryLeft() {
  std::string left;
  // "LAST_SCORE_CUR" trails the score by one change, so the new round's reset writes it again.
  for (const char* key : {"LAST_BLOCKS_DATA", "LAST_BLOCKS_DATAS", "LAST_SCORE_CURS"}) {
    if (ManagerLocalData::HaveData(key)) left += std::string(key) + "=" + ManagerLocalData::GetStringData(key) + " ";
  }
  return left;
}

// References whose Get() gives null are skipped: the count is of views that still exist, not of
// the list's length.
int Views(UI::GamePlayDialog& screen) {
  int n = 0;
  for (const auto& ref : screen.GetBlockItems()) n += ref.Get() != nullptr;
  return n;
}

// A view counts as grey once it has the grey effect among its children, so GreyViews equal to
// Views means the whole board is grey.
int GreyViews(UI::GamePlayDialog& screen) {
  int n = 0;
  for (const auto& ref : screen.GetBlockItems()) {
    if (UI::BlockItem* item = ref.Get(); item && item->GetGameObject()->FindChild("BlockItemGrayEff(Clone)")) ++n;
  }
  return n;
}

// Overflow tests keep one order: StartNineRows, then HoldSecondChance or NoDialogs, which need the
// MaterPool of the started scene, then Overflow. With the held dialog, the test then destroys it
// and calls the result or undo method itself, in place of a button.
class RoundEndTest : public GameFixture {
 protected:
  // A nine-row board; one sideways slide that clears nothing lets the next row overflow it.
  void StartNineRows(int score = 120) {
    // Board and queue are laid down before Start, so the round opens on nine rows with the rows to
    // come already known.
    SaveBoard(RowsUpTo(9), score);
    QueueRows(SameRows(6));
    Start();
  }
  // The slide ends the turn without a clear, the queued row rises from below and the board reaches
  // ten rows. The ASSERT macros return without a value, which is why this helper and the two below
  // are void.
  void Overflow() {
    ASSERT_TRUE(DragBlock(4, 1));
    ASSERT_TRUE(StepUntilInput());
    ASSERT_TRUE(Screen().RoundOver()) << Picture();
  }
  // The second chance waits in a dialog that does nothing by itself.
  static void HoldSecondChance() {
    // Templates outlive a single call, so the held dialog is registered only when the name is
    // still free; tests that loop over cases come here more than once.
    if (!Engine::Templates::Has("TestHeldDialog")) {
      Engine::Templates::Register("TestHeldDialog", [](Engine::GameObject& root) { root.SetSize({10, 10}); });
    }
    ASSERT_NE(UI::MaterPool::Instace.Get(), nullptr);
    ManagerDialog::GetState().Dialogs.erase("SecondChanceDialog");
    UI::MaterPool::Instace->SecondChanceDialog = "TestHeldDialog";
  }
  // With both template names empty the game can open neither dialog; it logs that and carries on,
  // which lets a test follow the whole path from overflow to new round without a click.
  static void NoDialogs() {
    ASSERT_NE(UI::MaterPool::Instace.Get(), nullptr);
    UI::MaterPool::Instace->SecondChanceDialog.clear();
    UI::MaterPool::Instace->GameOverDialog.clear();
    for (const char* name : {"SecondChanceDialog", "GameOverDialog"}) ManagerDialog::GetState().Dialogs.erase(name);
  }
};

TEST_F(RoundEndTest, WithoutDialogsAnOverflowGreysTheBoardFromTheTopAndStartsACleanRound) {
  StartNineRows();
  NoDialogs();
  // The capture has to begin before the overflow, because the second-chance message is logged
  // within that turn.
  Engine::Log::Capture log;
  Overflow();
  EXPECT_EQ(log.Count("no second-chance dialog"), 1);
  EXPECT_TRUE(Status().continueShould);
  // Row 9 greys at 0.15 s, row 0 at 1.5 s.
  RunFor(0.2);
  // Only the top row has had its turn after 0.2 s, and it holds two blocks.
  EXPECT_EQ(GreyViews(Screen()), 2);
  // 0.2 + 1.35 = 1.55 s, just past the 1.5 s of row 0: everything is grey, but the game-over step
  // has not come yet.
  RunFor(1.35);
  EXPECT_EQ(GreyViews(Screen()), Views(Screen()));
  EXPECT_EQ(log.Count("no game-over dialog"), 0);
  // The game-over step falls between 1.55 s and 1.85 s; with no dialog to open, the new round
  // follows by itself.
  RunFor(0.3);
  EXPECT_EQ(log.Count("no game-over dialog"), 1);
  ASSERT_TRUE(StepUntilInput());
  EXPECT_FALSE(Screen().RoundOver());
  EXPECT_EQ(Score(), 0);
  // The ended round's 120 points live on as the best score although the current score is back to
  // 0.
  EXPECT_EQ(Best(), 120);
  EXPECT_EQ(Status().SlideNumber, 0);
  EXPECT_FALSE(Status().continueShould);
  EXPECT_EQ(HistoryLeft(), "");
  EXPECT_EQ(GreyViews(Screen()), 0);
  ExpectViewsMatchModel();
}

TEST_F(RoundEndTest, PlayAgainFromTheGameOverDialogLeavesNoTraceOfTheLastRound) {
  // The layout variants may open different dialog classes, so the click below goes to whichever
  // component the dialog carries.
  for (const char* variant : {"3", "2"}) {
    SCOPED_TRACE(variant);
    SaveBoard(RowsUpTo(9), 120);
    QueueRows(SameRows(6));
    Start(variant);
    // Only the second chance is taken away here, unlike in NoDialogs: the overflow goes straight
    // to the greying and the real game-over dialog still opens.
    UI::MaterPool::Instace->SecondChanceDialog.clear();
    ManagerDialog::GetState().Dialogs.erase("SecondChanceDialog");
    Overflow();
    // Greying takes 1.5 s and the dialog comes shortly after, so 2 s covers both.
    RunFor(2.0);
    Engine::GameObject* dialog = ManagerDialog::IsExistDialog("GameOverDialog");
    ASSERT_NE(dialog, nullptr);
    // The history is still stored while the dialog is up; the empty HistoryLeft further down is
    // therefore the work of "again" and not of the greying.
    EXPECT_NE(ManagerLocalData::GetLastBlocksDatas().size(), 0u);
    if (auto* d = dialog->GetComponent<UI::GameOverDialog>()) {
      d->OnBtnClk("again");
    } else {
      auto* a = dialog->GetComponent<UI::GameOverDialogA>();
      ASSERT_NE(a, nullptr);
      a->OnBtnClk("again");
    }
    ASSERT_TRUE(StepUntilInput());
    EXPECT_FALSE(Screen().RoundOver());
    EXPECT_EQ(ManagerDialog::IsExistDialog("GameOverDialog"), nullptr);
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(Best(), 120);
    EXPECT_EQ(Status().SlideNumber, 0);
    EXPECT_FALSE(Status().continueShould);
    EXPECT_EQ(HistoryLeft(), "");
    EXPECT_EQ(GreyViews(Screen()), 0);
    ExpectViewsMatchModel();
    // A fresh fixture for the next variant. The framework's own TearDown later pairs with the last
    // SetUp made here.
    TearDown();
    SetUp();
  }
}

TEST_F(RoundEndTest, UndoAfterTheOverflowWindsBoardAndScoreBackAndPlayGoesOn) {
  StartNineRows();
  // Taken before the drag, so the comparison after the undo covers both the slide and the row that
  // rose.
  const std::string before = Picture();
  HoldSecondChance();
  Overflow();
  ASSERT_NE(ManagerDialog::IsExistDialog("SecondChanceDialog"), nullptr);
  ManagerDialog::DestroyDialog("SecondChanceDialog");
  Screen().Undo(1);
  ASSERT_TRUE(StepUntilInput());
  EXPECT_FALSE(Screen().RoundOver());
  EXPECT_EQ(Picture(), before);
  EXPECT_EQ(Score(), 120);
  EXPECT_EQ(GreyViews(Screen()), 0);
  ExpectViewsMatchModel();
  PlayDrag(4, 1);  // the round goes on (and overflows again)
}

TEST_F(RoundEndTest, ASecondChanceWithNothingToWindBackEndsTheRound) {
  StartNineRows();
  HoldSecondChance();
  Overflow();
  ManagerDialog::DestroyDialog("SecondChanceDialog");
  // The overflow turn has stored its history by now; removing it afterwards leaves the undo with
  // no earlier board to return to.
  for (const char* key : {"LAST_BLOCKS_DATA", "LAST_BLOCKS_DATAS"}) ManagerLocalData::ClearData(key);
  Engine::Log::Capture log;
  Screen().Undo(3);
  EXPECT_EQ(log.Count("no board 3 turns back"), 1);
  // 1.6 s is enough for row 0, the last to grey at 1.5 s.
  RunFor(1.6);
  EXPECT_EQ(GreyViews(Screen()), Views(Screen()));
  // Without this the check above would also pass on a board with no views at all, as 0 equals 0.
  EXPECT_GT(Views(Screen()), 0);
}

// The counterpart of the test above: the same missing history, but in a round that is not over,
// must not start the greying.
TEST_F(RoundEndTest, UndoMidRoundWithoutHistoryDoesNothing) {
  SaveBoard(RowsUpTo(3), 40);
  Start();
  const std::string before = Picture();
  ASSERT_EQ(HistoryLeft(), "");
  Screen().Undo(2);
  EXPECT_TRUE(App::HeadlessGame::InputOpen());  // no settle pass closed input
  EXPECT_EQ(Picture(), before);
  EXPECT_EQ(Score(), 40);
}

TEST_F(RoundEndTest, SecondChanceRowsFollowTheirLineCount) {
  struct Case {
    std::optional<int> line;
    int rowsLeft;
  };
  // The overflow leaves ten rows. A line count of 2 takes two of them, leaving 8; without a count
  // four go, leaving 6.
  for (const Case c : {Case{2, 8}, Case{std::nullopt, 6}}) {
    SCOPED_TRACE(c.line.value_or(0));
    StartNineRows();
    HoldSecondChance();
    Overflow();
    ManagerDialog::DestroyDialog("SecondChanceDialog");
    Screen().SecondChanceResult(Result{true, c.line});
    ASSERT_TRUE(StepUntilInput());
    EXPECT_FALSE(Screen().RoundOver());
    EXPECT_EQ(Blocks::GetHangNum(), c.rowsLeft) << Picture();
    EXPECT_EQ(Score(), 120);  // no points for those rows
    EXPECT_EQ(Status().videoReward, "success");
    ASSERT_TRUE(Constant::AFData);
    EXPECT_TRUE(Constant::AFData->video_reward);
    ExpectViewsMatchModel();
    TearDown();
    SetUp();
  }
}

TEST_F(RoundEndTest, AFailedSecondChanceGreysTheBoard) {
  StartNineRows();
  HoldSecondChance();
  Overflow();
  ManagerDialog::DestroyDialog("SecondChanceDialog");
  // A refused reward has no way back into the round: it is recorded as "fail" and the greying
  // starts at once, with no second offer.
  Screen().SecondChanceResult(Result{false, std::nullopt});
  EXPECT_EQ(Status().videoReward, "fail");
  RunFor(1.6);
  EXPECT_EQ(GreyViews(Screen()), Views(Screen()));
  EXPECT_GT(Views(Screen()), 0);
}

// Row 0 full but for the last cell; row 1 holds a block of four above full cells.
const BlockRecords B421Board = {{4, 1, 0, 0, 0, 0}, {3, 2, 4, 0, 0, 0}, {4, 3, 8, 0, 0, 0}, {2, 4, 12, 0, 0, 0}};

TEST_F(RoundEndTest, AFailedPropAfterTheOverflowEndsTheRoundInsteadOfOfferingAgain) {
  StartNineRows();
  HoldSecondChance();
  Overflow();
  ManagerDialog::DestroyDialog("SecondChanceDialog");
  Screen().B43221And1HangResult(Result{false, std::nullopt});
  RunFor(1.6);
  // The test destroyed the first dialog itself, so one found here would be a new offer.
  EXPECT_EQ(ManagerDialog::IsExistDialog("SecondChanceDialog"), nullptr);
  EXPECT_EQ(GreyViews(Screen()), Views(Screen()));
  EXPECT_TRUE(Screen().RoundOver());
}

TEST_F(RoundEndTest, B421BreaksTheBlockOfFourAndFreezesTheReadyRow) {
  SaveBoard(B421Board);
  Start();
  Screen().B421Result(Result{true, std::nullopt});
  // Input closes within the call itself, so a drag cannot reach the board while the block is being
  // broken.
  EXPECT_FALSE(App::HeadlessGame::InputOpen());
  ASSERT_TRUE(StepUntilInput());
  EXPECT_TRUE(Status().b421_Use);
  // This counter holds the number of coming turns in which no row rises.
  EXPECT_EQ(Status().DWAD_REMAINING_STEP, Constant::B421NotAddBlockStep);
  ExpectViewsMatchModel();
  // The first field is the block's length. The 4-block at cell 8 has become four singles in cells
  // 8 to 11, which stay there because cells 0 to 3 below them are filled.
  for (int i = 0; i < 4; ++i) EXPECT_EQ((*Blocks::GetBlockDataByIndex(8 + i))[0], 1) << Picture();
}

TEST_F(RoundEndTest, ADangerousBoardMarksTheB421BlockAndTheResultBreaksThatBlock) {
  Open();
  // The switch must be on before Start, since the block is already marked when the restored board
  // appears.
  Constant::B421Switch = true;
  SaveBoard(RowsUpTo(9));
  Start();
  auto* effects = Screen().GetGameObject()->GetComponent<UI::EffectController>();
  ASSERT_NE(effects, nullptr);
  EXPECT_TRUE(effects->IsB421EffShowing());
  EXPECT_EQ(Status().b421_Count, 1);
  ASSERT_NE(Screen().B421BlockItem(), nullptr);
  // The position is read now because the result clears the marked item; afterwards only the number
  // is left to find the cells.
  const int marked = Screen().B421BlockItem()->GetPosIndex();
  EXPECT_EQ(marked, Blocks::GetB421Block());
  Screen().B421Result(Result{true, std::nullopt});
  ASSERT_TRUE(StepUntilInput());
  EXPECT_FALSE(effects->IsB421EffShowing());
  EXPECT_EQ(Screen().B421BlockItem(), nullptr);
  for (int i = 0; i < 4; ++i) EXPECT_EQ((*Blocks::GetBlockDataByIndex(marked + i))[0], 1) << Picture();
  ExpectViewsMatchModel();
}

TEST_F(RoundEndTest, PropResultsThatActOnNothingSettleAndReopenInput) {
  // Nothing longer than two: neither prop has a block to break (and enough rows that none
  // is topped up).
  BlockRecords board;
  // Three 2-blocks a row fill columns 0 to 5, for example cells 16, 18 and 20 in row 2. Columns 6
  // and 7 stay free, so no row is full, and each block rests on the one below, so none falls.
  for (int row = 0; row < 6; ++row) {
    for (int c = 0; c < 3; ++c) board.push_back({2, 1 + (row + c) % 5, row * 8 + 2 * c, 0, 0, 0});
  }
  SaveBoard(board);
  Start();
  const std::string before = Picture();
  using Call = void (UI::GamePlayDialog::*)(const std::optional<Result>&);
  for (const Call call : {&UI::GamePlayDialog::B421Result, &UI::GamePlayDialog::B43221Result}) {
    // Success, failure and no result at all must end alike here.
    for (const std::optional<Result> r : {std::optional<Result>{Result{true, std::nullopt}},
                                          std::optional<Result>{Result{false, std::nullopt}}, std::optional<Result>{}}) {
      (Screen().*call)(r);
      ASSERT_TRUE(StepUntilInput());
      EXPECT_EQ(Picture(), before);
      // Even a success is not charged when there was nothing to break: no frozen turns and no use
      // recorded.
      EXPECT_EQ(Status().DWAD_REMAINING_STEP, 0);
      EXPECT_FALSE(Status().b421_Use);
      EXPECT_FALSE(Status().DWAD_USE);
    }
  }
  ExpectViewsMatchModel();
}

TEST_F(RoundEndTest, B43221BreaksEveryBlockOfThreeOrFourUpToTheTopRow) {
  StartNineRows();
  HoldSecondChance();
  Overflow();  // ten rows: the top row holds blocks to break too
  ManagerDialog::DestroyDialog("SecondChanceDialog");
  Screen().B43221Result(Result{true, std::nullopt});
  RunFor(3.0);
  EXPECT_TRUE(Status().DWAD_USE);
  // The loop runs over the whole board, including the tenth row; cells without a record are
  // skipped.
  for (int i = 0; i < Models::BoardCells; ++i) {
    if (const auto r = Blocks::GetBlockDataByIndex(i)) {
      EXPECT_LE((*r)[0], 2) << Picture();
    }
  }
  ExpectViewsMatchModel();
}

TEST_F(RoundEndTest, OneRowSecondChanceClearsTheTopRowThenBreaksTheRestAndStays) {
  StartNineRows();
  HoldSecondChance();
  Overflow();
  ManagerDialog::DestroyDialog("SecondChanceDialog");
  Screen().B43221And1HangResult(Result{true, std::nullopt});
  ASSERT_TRUE(StepUntilInput(30.0));
  EXPECT_FALSE(Screen().RoundOver());
  EXPECT_TRUE(Models::Player::IsSecondChanceUsed());
  // Ten rows less the top one. Breaking the rest into shorter pieces neither completes a row nor
  // lowers the height.
  EXPECT_EQ(Blocks::GetHangNum(), 9) << Picture();
  // The count is still at its full value, as no turn has been played since the prop.
  EXPECT_EQ(Status().DWAD_REMAINING_STEP, Constant::B43221NotAddBlockStep);
  for (int i = 0; i < Models::BoardCells; ++i) {
    if (const auto r = Blocks::GetBlockDataByIndex(i)) {
      EXPECT_LE((*r)[0], 2) << Picture();
    }
  }
  ExpectViewsMatchModel();
  // From now on a second chance clears the top row alone.
  EXPECT_EQ(Constant::SecondChanceHangStart, 9);
  EXPECT_EQ(Constant::SecondChanceHangNum, 1);
}

TEST_F(RoundEndTest, DangerFrameOnAtNineRowsOffAtEightCountsOneEscape) {
  // Row 1's single block slides over the gap of row 0, falls into it and row 0 clears.
  BlockRecords board = RowsUpTo(9);
  // Records 2 and 3 are row 1. They now cover cells 8 to 13, the single block goes to 14, and cell
  // 15, above the gap at 7, stays free.
  board[2] = {4, 3, 8, 0, 0, 0};
  board[3] = {2, 4, 12, 0, 0, 0};
  board.push_back({1, 5, 14, 0, 0, 0});
  SaveBoard(board);
  Start();
  auto* effects = Screen().GetGameObject()->GetComponent<UI::EffectController>();
  ASSERT_NE(effects, nullptr);
  EXPECT_TRUE(effects->IsShowingDeadWarning());
  // Opening on a dangerous board is not an escape; the count goes up only when the height comes
  // back down.
  EXPECT_EQ(Status().DieToLifeCount, 0);
  // Without the freeze a new row would rise in the same turn and bring the cleared board back to
  // nine rows.
  Status().DWAD_REMAINING_STEP = 5;  // no row rises after this move
  PlayDrag(14, 1);
  EXPECT_EQ(Blocks::GetHangNum(), 8) << Picture();
  EXPECT_FALSE(effects->IsShowingDeadWarning());
  EXPECT_EQ(Status().DieToLifeCount, 1);
}

TEST_F(RoundEndTest, GoldThatStopsNewRowsCountsDownTenSecondsOfPlay) {
  // Row 0 with a gold block clears when the single block of row 1 falls into its gap; two
  // rows stay above, so the window stays open.
  SaveBoard({{4, 1, 0, Blocks::SpecialGold, 0, 0}, {3, 2, 4, 0, 0, 0}, {2, 3, 8, 0, 0, 0}, {2, 3, 10, 0, 0, 0},
             {1, 4, 12, 0, 0, 0}, {4, 5, 16, 0, 0, 0}, {3, 1, 20, 0, 0, 0}, {4, 2, 24, 0, 0, 0}, {3, 5, 28, 0, 0, 0}},
            0, 1000000);
  QueueRows(SameRows(4));
  Start();
  Constant::SpecialGoldEffWeight = "0:0:1";  // every gold block stops new rows
  // From cell 12 three columns right is cell 15, above the gap at cell 7. The fall completes row
  // 0, and the gold block cleared with it opens the ten-second window.
  PlayDrag(12, 3);
  EXPECT_EQ(Screen().SpecialGoldEffNoNewBlocksTime(), 10) << Picture();
  EXPECT_TRUE(Screen().IsSpecialGoldEffNoNewBlocks());
  RunFor(4.5);
  // The count drops once for each full second: after 4.5 s four are gone, after 9.5 s nine, and
  // after 10.5 s the window is closed.
  EXPECT_EQ(Screen().SpecialGoldEffNoNewBlocksTime(), 6);
  RunFor(5.0);
  EXPECT_EQ(Screen().SpecialGoldEffNoNewBlocksTime(), 1);
  RunFor(1.0);
  EXPECT_EQ(Screen().SpecialGoldEffNoNewBlocksTime(), 0);
  EXPECT_FALSE(Screen().IsSpecialGoldEffNoNewBlocks());
}

TEST_F(RoundEndTest, NoHintWhileAFingerHoldsABlockThenTheHintAfterSevenIdleSeconds) {
  // The single block slides three columns right, falls into the gap and row 0 clears.
  SaveBoard({{4, 1, 0, 0, 0, 0}, {3, 2, 4, 0, 0, 0}, {1, 3, 12, 0, 0, 0}});
  QueueRows(SameRows(4));
  Start();
  auto* effects = Screen().GetGameObject()->GetComponent<UI::EffectController>();
  ASSERT_NE(effects, nullptr);
  const auto at = App::HeadlessGame::CellScreenPoint(12);
  ASSERT_TRUE(at);
  // The touch is injected step by step because the finger has to stay down, which a complete drag
  // would not allow.
  Engine::Input::InjectTouchDown(0, at->x, at->y);
  Frames(1);
  Engine::Input::InjectTouchMove(0, at->x + 20.0f, at->y);
  Frames(1);
  ASSERT_TRUE(Models::Player::IsBlockMoving());
  // Longer than the seven idle seconds, so a hint would have shown by now if holding a block
  // counted as idle.
  RunFor(8.0);
  EXPECT_FALSE(effects->IsShowingClearTip());
  // The block goes back to its own cell before the finger lifts, so no turn is played and the
  // clearing move is still there to be hinted.
  Engine::Input::InjectTouchMove(0, at->x, at->y);
  Frames(1);
  Engine::Input::InjectTouchUp(0, at->x, at->y);
  Frames(2);
  ASSERT_TRUE(App::HeadlessGame::InputOpen());
  // Counted from the release, 6.8 s is too early and 7.2 s is enough; the eight seconds of holding
  // add nothing.
  RunFor(6.8);
  EXPECT_FALSE(effects->IsShowingClearTip());
  RunFor(0.4);
  EXPECT_TRUE(effects->IsShowingClearTip());
}

TEST_F(RoundEndTest, WithoutAClearingMoveTheIdleTimeRestartsSilently) {
  SaveBoard(RowsUpTo(4));
  QueueRows(SameRows(4));
  Start();
  // The test depends on this: if a clearing move existed, the hint would rightly appear.
  ASSERT_FALSE(Blocks::GetClearTip()) << Picture();
  auto* effects = Screen().GetGameObject()->GetComponent<UI::EffectController>();
  ASSERT_NE(effects, nullptr);
  RunFor(7.5);
  EXPECT_FALSE(effects->IsShowingClearTip());
  // The idle time started again at seven seconds, so after 7.5 s it stands near 0.5 instead of
  // running on.
  EXPECT_LT(Screen().ClearTipTime(), 1.0f);
  // GuideTime counts hints that were shown; a search that finds no move leaves it alone.
  EXPECT_EQ(Status().GuideTime, 0);
}

TEST_F(RoundEndTest, ExpiredGoldWaitsForTheDragToEnd) {
  SaveBoard({{4, 1, 0, 0, 0, 0}, {2, 2, 4, 0, 0, 0}, {1, 3, 12, Blocks::SpecialGold, 0, 0}});
  Start();
  Constant::SpecialGoldCountDownSwitch = true;
  ASSERT_TRUE(Blocks::HaveSpecial(12));
  const auto at = App::HeadlessGame::CellScreenPoint(12);
  ASSERT_TRUE(at);
  Engine::Input::InjectTouchDown(0, at->x, at->y);
  Frames(1);
  Engine::Input::InjectTouchMove(0, at->x + 20.0f, at->y);
  Frames(2);
  ASSERT_TRUE(Models::Player::IsBlockMoving());
  // Kept to show that the expiry does not replace the view under the finger; it is compared only
  // while the drag is still running.
  UI::BlockItem* held = ViewAt(12);
  // The end of the countdown is called directly in the middle of the drag, so the test need not
  // wait for the clock.
  Screen().SpecialGoldEffCountDownEnd(true);
  EXPECT_TRUE(Blocks::HaveSpecial(12));
  EXPECT_EQ(ViewAt(12), held);
  // Returning to the start cell keeps the block at 12, so the check after the lift looks at the
  // right cell.
  Engine::Input::InjectTouchMove(0, at->x, at->y);
  Frames(1);
  Engine::Input::InjectTouchUp(0, at->x, at->y);
  Frames(3);
  EXPECT_FALSE(Blocks::HaveSpecial(12)) << "the expiry runs once the finger lifts";
  ExpectViewsMatchModel();
}

}  // namespace
}  // namespace E2E

namespace E2E {
namespace {

class RoundEndShotTest : public GameFixture {};

TEST_F(RoundEndShotTest, DangerFrameHintAndGreyBoardAsTheyLook) {
  // Set before Start, as the screenshots need the frames to be really drawn.
  draws = true;
  // Nine rows; row 1's single block can slide over row 0's gap and complete it.
  BlockRecords board = RowsUpTo(9);
  board[2] = {4, 3, 8, 0, 0, 0};
  board[3] = {2, 4, 12, 0, 0, 0};
  board.push_back({1, 5, 14, 0, 0, 0});
  SaveBoard(board, 150);
  QueueRows(SameRows(4));
  Start();
  auto* effects = Screen().GetGameObject()->GetComponent<UI::EffectController>();
  ASSERT_NE(effects, nullptr);
  EXPECT_TRUE(effects->IsShowingDeadWarning());
  Frames(20);
  Screenshot("danger-warning");
  // Together with the 20 frames before the first shot, about a third of a second, this passes the
  // seven idle seconds.
  RunFor(7.3);
  EXPECT_TRUE(effects->IsShowingClearTip()) << Picture();
  Frames(20);
  Screenshot("clear-hint");
  // The greying is started directly, without an overflow, because only its look matters here.
  Screen().ShowGameOverEff();
  // At 1 s the greying is on its way down but has not reached row 0, due at 1.5 s, so the picture
  // shows grey and coloured blocks together.
  RunFor(1.0);
  Screenshot("game-over-greying");
}

}  // namespace
}  // namespace E2E
