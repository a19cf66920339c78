// The settle pass and what follows it: clear step, scoring step, rises, end of turn.
#include <algorithm>
#include <array>

#include "board/BlocksTest.h"
#include "board/Constant.h"
#include "data/AFData.h"
#include "data/Achievement.h"
#include "data/BoardJson.h"
#include "data/GameStatus.h"
#include "data/ManagerLocalData.h"
#include "data/Player.h"
#include "services/ManagerAudio.h"
#include "effects/EffectController.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/time/Delay.h"
#include "game/BlockItem.h"
#include "game/GamePlayDialog.h"
#include "game/MenuGroup.h"

namespace UI {

using Manager::ManagerLocalData;
using Models::Blocks;
using Models::Constant;
using Models::LayoutVariant;
using Models::Player;

namespace {
// Creates the shared status on first use, so callers can write to it without a null check.
Manager::GameStatus& Status() {
  if (!Constant::GameStatusData) Constant::GameStatusData = std::make_shared<Manager::GameStatus>();
  return *Constant::GameStatusData;
}

// Counters go up through the same addition the score uses, not through a bare +=.
void Raise(int& counter, int by) { counter = Blocks::AddScore(counter, by); }

// The numbers an achievement tip announces: a round's "C" clear count reaching these, and a
// scoring run that sets the round's record at these.
constexpr std::array<int, 3> SkillfulMovesTips{5, 10, 20};
constexpr std::array<int, 3> KeepScoringTips{5, 8, 10};

bool IsOneOf(int value, const std::array<int, 3>& values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// A move the board can make: a block starts at the cell, and its new place lies inside the
// free range of its row.
bool MoveIsOnBoard(const Models::MoveData& m, std::string& why) {
  // A move is read as the column shift in m[0], a middle value that has to be 0, and the start
  // cell's index in m[2].
  const int from = m[2];
  // The range test stands first, so HaveBlock is asked only about cells of the board. The block
  // data dereferenced below relies on this check.
  if (from < 0 || from >= Models::BoardCells || !Blocks::HaveBlock(from)) {
    why = "no block starts at posIndex " + std::to_string(from);
    return false;
  }
  if (m[1] != 0 || m[0] == 0) {
    why = "a drag moves sideways by at least one column";
    return false;
  }
  const auto edge = Blocks::GetEdgeIndex(*Blocks::GetBlockDataByIndex(from));
  // Both ends of the free range are allowed. A block starting at column 2 with a shift of 3 goes
  // to column 5, which is fine for a range of 1..5 and refused for 1..4.
  const int to = Blocks::GetLieByPos(from) + m[0];
  if (to < edge[0] || to > edge[1]) {
    why = "column " + std::to_string(to) + " is outside the free range " + std::to_string(edge[0]) + ".." +
          std::to_string(edge[1]);
    return false;
  }
  return true;
}
}  // namespace

// Runs one settle pass: applies the player's move or a replayed board if one is given, lets blocks
// fall and looks for rows to clear. If something fell or clears, ClearStep follows the fall
// animation and leads back here without a move; otherwise SettledBoard decides what comes next.
// With autoClear false, neither the fall nor the clear is run.
void GamePlayDialog::MoveEnd(std::optional<Models::MoveData> moveData, const std::string& previousBlocks,
                             bool specialGoldSuccess, bool autoClear) {
  // Checked before anything moves, so it sees the board as the previous step left it. An empty
  // board counts only when the score's row limit is above 2.
  if (Blocks::GetHangNum() < 1 && Blocks::GetMaxHangNumByScore(Player::GetCurScore()) > 2) {
    Raise(Status().AllClearCount, 1);
  }
  ResetClearTipTime();
  // Input stays closed through the chain of delayed passes; CloseTurn opens it again.
  Player::SetUserCanMove(false);
  // A turn of several passes comes through here several times before EndTurnWrites is reached, in
  // CloseTurn or at the end of the round.
  BeginTurnWrites();
  // The moved mark lasts for one pass. Dropping it here keeps later clears in the chain from being
  // credited to the drag.
  if (BlockItem* moved = _movedBlockItem.Get()) {
    moved->IsMovedBlockItem = false;
    moved->OriHang = 0;
  }
  _movedBlockItem = nullptr;

  if (moveData) {
    const Models::MoveData m = *moveData;
    std::string why;
    if (!MoveIsOnBoard(m, why)) {
      Engine::Log::Warn("GamePlayDialog.MoveEnd: move [{}, {}, {}] refused: {}", m[0], m[1], m[2], why);
      // A refused move does not stop the pass: it goes on as one without a move, and _userMove is
      // not set here, so the refusal earns no rise.
      moveData.reset();
    } else if (BlockItem* item = GetBlockItemByPosIndex(m[2]); !item) {
      // The board has a block here but no view stands for it. The views are rebuilt and this move
      // is not applied.
      RebuildViewsAndSettle();
      return;
    } else {
      _movedBlockItem = item;
      item->IsMovedBlockItem = true;
      // The row is noted before the block can fall; ScoringStep subtracts it from the row of the
      // clear to tell how far the block dropped.
      item->OriHang = Blocks::GetHangByPos(m[2]);
      Manager::ManagerAudio::PlaySound("userMove", 0.0f);
      _userMove = true;
      Blocks::MoveBlock(m);
      // Views are listed by their block's start cell, so the slot changes along with the board: a
      // block at 18 shifted by 2 leaves slot 18 empty and takes slot 20.
      _itemList[static_cast<std::size_t>(m[2])] = nullptr;
      _itemList[static_cast<std::size_t>(m[2] + m[0])] = item;
      PlaceView(item);
      Raise(Status().SlideNumber, 1);
      if (Player::IsSecondChanceUsed()) Raise(Status().ContinueSlide, 1);
      Blocks::UpdateLengthRate(Status().SlideNumber);
      if (MenuGroup* menu = menuGroup ? menuGroup->GetComponent<MenuGroup>() : nullptr) menu->AutoCloseMenuGroup();
      _firstTimeSlide = true;
      // An open B43221 banner withdraws itself after its number of moves.
      if (b43221CheckRemove) b43221CheckRemove();
      // The level at the time of the move is what EndOfTurn compares with to notice a level-up.
      _userMoveLevel = Blocks::CurLevel();
    }
  }

  if (!previousBlocks.empty()) {
    std::string why;
    if (auto board = Models::BoardFromJson(previousBlocks, &why)) {
      // The board data is replaced first, since the views are then thrown away and built anew from
      // it.
      Blocks::SetBlocksData(*board);
      if (specialGoldSuccess) {
        Status().ScoreWhenSpecialGoldClear = Player::GetCurScore();
      } else {
        Blocks::ChangeGoldToCommon();
      }
      RemoveAllBlockItems();
      CreateBlocks(Blocks::GetBlocksData(), specialGoldSuccess);
    } else {
      Engine::Log::Error("GamePlayDialog.MoveEnd: the board to replay is unusable ({}); the pass goes on", why);
    }
  }

  // The context is shared because the delayed steps that use it run after this function has
  // returned.
  auto ctx = std::make_shared<PassContext>();
  ctx->previousBlocks = previousBlocks;
  ctx->specialGoldSuccess = specialGoldSuccess;
  std::vector<Models::FallData> downList;
  if (autoClear) {
    // The fall comes before the search for rows, so a row completed by falling blocks is found in
    // this same pass.
    downList = Blocks::DownBlocks();
    // The snapshot is the fallen board as it stands before ClearBlocks runs.
    if (Constant::SpecialGoldSwitch) Constant::PreviousBlocks = Models::BoardToJson(Blocks::GetBlocksData());
    ctx->canClear = Blocks::ClearBlocks(ctx->clearHang, ctx->clearSpecialBlocks);
  }
  if (ctx->canClear || !downList.empty()) {
    DownBlockItemsAnim(downList);
    // The extra 0.01 puts the step just after the fall animation's time.
    Engine::Delay::Run(this, [this, ctx] { ClearStep(ctx); }, Constant::DownAnimTime + 0.01);
    return;
  }
  SettledBoard(autoClear);
}

// Chooses what follows a pass in which nothing fell or cleared. More than nine rows end the round.
// Otherwise the rise owed for a player's move comes first, then rises while the board has fewer
// rows than the score asks for, then the end of the turn. A rise schedules another pass, which can
// lead back here.
void GamePlayDialog::SettledBoard(bool /*autoClear*/) {
  // Nine rows still play on; the tenth ends the round.
  if (Blocks::GetHangNum() > 9) {
    SaveRound();
    bool offer = false;
    if (Player::GetCurScore() >= Constant::SecondChanceScore) {
      // continueShould depends on the score alone, while the offer also needs SecondChanceEnabled.
      Status().continueShould = true;
      if (Constant::SecondChanceEnabled) Status().videoReady = offer = true;
    }
    Player::SaveGameStatusData();
    _roundOver = true;
    // The overflowed board is a save point of its own: it is what the second chance and the
    // game-over screen work from.
    EndTurnWrites();
    ManagerLocalData::SaveData();
    if (offer) {
      ShowSecondChanceDialog();
    } else {
      ShowGameOverEff();
    }
    return;
  }

  const auto test = Blocks::GetBlocksTest();
  // Each of these cases cancels the rise owed for the move. Only the first that holds is taken, so
  // a turn under the gold effect does not use up a DWAD step.
  if (_specialGoldEffNoNewBlocksTime > 0) {
    _userMove = false;
  } else if (Status().DWAD_REMAINING_STEP > 0 && Blocks::GetHangNum() > 0) {
    _userMove = false;
    // With 1 step left the count drops to 0 and the ready effect goes. The move's own rise is
    // still cancelled, but the row check further down now sees 0 and may add blocks in this same
    // call.
    Status().DWAD_REMAINING_STEP -= 1;
    if (Status().DWAD_REMAINING_STEP == 0) {
      if (EffectController* effects = Effects()) effects->RemoveReadyBgIceEff(readyGroup.Get(), true);
    }
  } else if (test && !test->ShouldAddBlockItems()) {
    _userMove = false;
  }

  const double riseWait = Constant::UpAnimTime + Constant::UpEndWaitTime;
  if (_userMove) {
    // Lowered before the rise, so the pass that follows does not bring a second one for the same
    // move.
    _userMove = false;
    AddBlockItems();
    Engine::Delay::Run(this, [this] { MoveEnd(std::nullopt, "", false, true); }, riseWait);
    return;
  }
  if (_specialGoldEffNoNewBlocksTime > 0) {
    // On a board of fewer than two rows the gold pause is cut short and rises may resume; with
    // more rows the turn ends without new blocks.
    if (Blocks::GetHangNum() < 2) {
      _specialGoldEffNoNewBlocksTime = 0;
    } else {
      EndOfTurn();
      return;
    }
  }
  if (Status().DWAD_REMAINING_STEP < 1 && Blocks::GetHangNum() < Blocks::GetMaxHangNumByScore(Player::GetCurScore())) {
    if (test && !test->ShouldAddBlockItems()) return;
    AddBlockItems();
    // A test board can switch off falling and clearing for the pass after this rise.
    const bool nextAutoClear = test ? test->EnableAutoClear() : true;
    Engine::Delay::Run(this, [this, nextAutoClear] { MoveEnd(std::nullopt, "", false, nextAutoClear); }, riseWait);
    return;
  }
  EndOfTurn();
}

// Runs once the fall has been shown. With rows to clear it prepares the special blocks, counts the
// rows, starts their flash and hands over to ScoringStep after the wait.
void GamePlayDialog::ClearStep(std::shared_ptr<PassContext> ctx) {
  if (!ctx->canClear) {
    // Blocks fell but no row cleared: another pass looks at the board again, and settles it if
    // nothing more moves.
    Engine::Delay::Run(this, [this] { MoveEnd(std::nullopt, "", false, true); }, 0.1);
    return;
  }
  _firstTimeRemove = true;
  // PrepareSpecialBlocks fills this, and ScoringStep reads it after the delay, so both share one
  // object.
  auto sp = std::make_shared<SpecialClear>();
  const std::optional<float> specialWait = PrepareSpecialBlocks(ctx, *sp);
  // A gold clear replays this pass; its rows are counted once, in the pass that scores them.
  if (!specialWait) return;
  float w = *specialWait;
  const int rows = static_cast<int>(ctx->clearHang.size());
  Raise(Status().RemoveNumber, rows);
  if (Player::IsSecondChanceUsed()) Raise(Status().ContinueRemove, rows);

  const auto test = Blocks::GetBlocksTest();
  if (Player::IsInGuide() || (test && test->ShouldShowClearHangEff())) {
    Raise(Status().RemoveShake, rows);
    if (rows > 1) Raise(Status().ComboShake, 1);
    // Scoring removes the views, so it is held back until this longer flash has been seen. The
    // flash itself starts 0.2 later.
    w += Constant::SecondChanceClearEffTime + 0.4f;
    const std::vector<int> cleared = ctx->clearHang;
    Engine::Delay::Run(
        this,
        [this, cleared] {
          if (EffectController* effects = Effects()) {
            for (const int row : cleared) effects->ShowSecondChanceClearHangEff(nullptr, row, 0);
          }
          FlashClearedRows(cleared, 0.5f);
        },
        0.2);
  } else if (Constant::IsVariant(LayoutVariant::V3)) {
    // Unlike the branch above, this flash adds nothing to w: scoring waits only as long as the
    // special blocks need.
    Raise(Status().RemoveShake, rows);
    if (rows > 1) Raise(Status().ComboShake, 1);
    FlashClearedRows(ctx->clearHang, 0.27450982f);
  }
  Engine::Delay::Run(this, [this, ctx, sp] { ScoringStep(ctx, sp); }, w);
}

// Scores the cleared rows and takes their views away, then schedules the next pass. Points are
// summed per row, the special lists are added, the ice bonus comes last, and only then does the
// total go to the player's score.
void GamePlayDialog::ScoringStep(std::shared_ptr<PassContext> ctx, std::shared_ptr<SpecialClear> sp) {
  int score = 0;
  int iceCount = 0;
  // Counts the rows scored in this pass from 0 and goes into the points, so a later row can be
  // valued differently. Rows off the board do not advance it.
  int r = 0;
  for (const int row : ctx->clearHang) {
    if (row < 0 || row >= Models::BoardHang) continue;
    if (Constant::LevelUpOtherEffSwitch) {
      if (EffectController* effects = Effects()) effects->ShowClearToLevelEff(row);
    }
    bool movedStayed = false, fellOne = false, fellMore = false;
    for (int c = 0; c < Models::BoardLie; ++c) {
      const int index = row * Models::BoardLie + c;
      BlockItem* item = GetBlockItemByPosIndex(index);
      if (!item) continue;
      if (item->IsMovedBlockItem) {
        // Rows get smaller downwards: a block dragged in row 4 and cleared in row 3 gives -1 (A1),
        // in row 2 gives -2 (A2), and 0 means it cleared where it was dropped.
        const int d = Blocks::GetHangByPos(item->GetPosIndex()) - item->OriHang;
        if (d == -1) AddClearType(Manager::ClearType::A1, 0);
        else if (d <= -2) AddClearType(Manager::ClearType::A2, 0);
        else if (d == 0) movedStayed = true;
        item->IsMovedBlockItem = false;
        item->OriHang = 0;
        item->WillBeHangRemove = true;
      } else if (item->LastDownOffsetY == -1) {
        fellOne = true;
      } else if (item->LastDownOffsetY < -1) {
        fellMore = true;
      }
      const int times = item->IsSpecial() ? Blocks::GetSpecialScoreTimesBySpecialType(item->GetSpecial()) : 1;
      score = Blocks::AddScore(score, Blocks::ClearPoints(item->GetLength(), _unitBlockScore, times, r));
      ShowViewCleared(item);
      // An ice block outlives this clear: it scores and counts towards the ice bonus, but its view
      // is settled in place instead of removed.
      if (item->IsIce()) {
        SettleSurvivor(item);
        iceCount = Blocks::AddScore(iceCount, 1);
      } else {
        RemoveBlockItemByIndex(index, true);
      }
    }
    // The B types need the dragged block to clear in its own row together with blocks that fell
    // into it. One row can raise both B1 and B2.
    if (movedStayed) {
      if (fellOne) AddClearType(Manager::ClearType::B1, 0);
      if (fellMore) AddClearType(Manager::ClearType::B2, 0);
    }
    r += 1;
    // The combo starts a turn at -1, so the first cleared row makes it 0 and the second makes it
    // 1. It runs on through all passes of the turn.
    _clearCombo += 1;
  }

  ReplaceSplitViews(*sp);
  ScoreSpecialLists(*sp, score, iceCount);

  // The sound climbs once per pass, not per row: the counter starts at -1, which gives clear_1,
  // and from 4 on it stays at clear_6.
  Manager::ManagerAudio::PlaySound("clear_" + std::to_string(std::min(_clearComboSound + 2, 6)), 0.0f);
  _clearComboSound += 1;
  if (score > 0) {
    EffectController* effects = Effects();
    if (effects && _clearCombo >= 1) effects->ShowComboEff(_clearCombo);
    CheckComboTips();
    if (effects) effects->ShowScoreEff(score, iceCount);
  }
  if (iceCount > 0) {
    Raise(Status().RemoveFrozen, iceCount);
    // The bonus is applied after the score effect, which was handed the plain score and the ice
    // count separately.
    score = Blocks::DoubleScore(score, iceCount);
  }
  Player::SetCurScore(Blocks::AddScore(Player::GetCurScore(), score));
  Engine::Delay::Run(this, [this] { UpdateScoreUi(true); }, Constant::ScoreUpdateDelayTime);

  if (BlockItem* moved = _movedBlockItem.Get()) {
    if (_clearCombo == 0 && !moved->WillBeHangRemove) {
      AddClearType(Manager::ClearType::C, 1);
    } else if (_clearCombo >= 1) {
      // With two rows cleared so far the combo is 1. That counts 1 if the dragged block was in a
      // cleared row and 2 if it was not. A single row that includes the dragged block counts
      // nothing.
      AddClearType(Manager::ClearType::C, moved->WillBeHangRemove ? _clearCombo : _clearCombo + 1);
    }
  }
  double next = Constant::DownEndWaitTime;
  if (!sp->edgeBlocks.empty() || !sp->splitBlocks.empty() || sp->haveGold) next += Constant::SpecialEdgeClearTime;
  Engine::Delay::Run(this, [this] { MoveEnd(std::nullopt, "", false, true); }, next);
}

// The combo matters only for type C. The A and B types go up by one whatever is passed, so their
// callers pass 0.
void GamePlayDialog::AddClearType(std::string_view clearType, int combo) {
  auto& s = Status();
  if (clearType == Manager::ClearType::A1) Raise(s.clearTypeA, 1);
  else if (clearType == Manager::ClearType::A2) Raise(s.clearTypeA2, 1);
  else if (clearType == Manager::ClearType::B1) Raise(s.clearTypeB, 1);
  else if (clearType == Manager::ClearType::B2) Raise(s.clearTypeB2, 1);
  else if (clearType == Manager::ClearType::C) {
    Raise(s.clearTypeC, combo);
    if (IsOneOf(s.clearTypeC, SkillfulMovesTips)) AddAchievementTip(Models::AchievementTitle::SkillfulMoves, s.clearTypeC);
  }
}

void GamePlayDialog::CheckComboTips() {
  auto& s = Status();
  bool due = false;
  // The combo starts at -1, so 2 stands for three rows cleared in the turn. In the guide this
  // smallest tip is held back; its flag stays down, so it can still come later.
  if (_clearCombo == 2 && !s.Combo2Tip && !Player::IsInGuide()) {
    s.Combo2Tip = true;
    due = true;
  }
  // A bigger combo counts the smaller tips as shown: they are not worth a banner after it.
  if (_clearCombo == 4 && !s.Combo4Tip) {
    s.Combo2Tip = s.Combo4Tip = true;
    due = true;
  }
  if (_clearCombo == 7 && !s.Combo7Tip) {
    s.Combo2Tip = s.Combo4Tip = s.Combo7Tip = true;
    due = true;
  }
  if (due) AddAchievementTip(Models::AchievementTitle::ComboTimes, _clearCombo);
}

void GamePlayDialog::AddAchievementTip(std::string_view title, int num) {
  if (addAchievementTip) addAchievementTip(title, num);
}

// Books the finished turn: combo totals, the scoring run and the level, then new ice or stones and
// the dead warning. CloseTurn follows at once, or after the ice or stone effect.
void GamePlayDialog::EndOfTurn() {
  auto& s = Status();
  if (_clearCombo >= 1) {
    Raise(s.ComboNumber, _clearCombo);
    s.HighComboNumber = std::max(s.HighComboNumber, _clearCombo);
  }
  // A combo below 0 means that no row cleared in the whole turn, which breaks the scoring run.
  if (_clearCombo < 0) {
    _stepScore = 0;
  } else {
    _stepScore = Blocks::AddScore(_stepScore, 1);
    // A tip needs a new record for the round, so a second run that only equals the first announces
    // nothing.
    if (_stepScore > s.StepScore) {
      s.StepScore = _stepScore;
      if (IsOneOf(_stepScore, KeepScoringTips)) AddAchievementTip(Models::AchievementTitle::KeepScoring, _stepScore);
    }
  }
  if (Blocks::UpdateLevelByScore(Player::GetCurScore()) > _userMoveLevel) {
    // The reference level moves up too, so the same level-up is not shown again.
    _userMoveLevel = Blocks::CurLevel();
    Engine::Delay::Run(
        this,
        [this] {
          if (EffectController* effects = Effects()) effects->ShowLevelUpEff(Blocks::CurLevel());
        },
        0.1);
  }

  double t = 0.0;
  EffectController* effects = Effects();
  // Stones are asked for only when no ice came this turn.
  if (auto ice = Blocks::GetIceBlocks(); ice && !ice->empty()) {
    // A t above 0 delays CloseTurn, so input stays closed while the blocks freeze; the tip adds
    // its own 0.2.
    t = Constant::IceTime + 0.01;
    if (effects) effects->ShowWindEff();
    Manager::ManagerAudio::PlaySound("frozen", 0.0f);
    Engine::Ref<BlockItem> last;
    for (const int index : *ice) {
      if (BlockItem* item = GetBlockItemByPosIndex(index)) {
        if (effects) effects->AddIceEff(item, true);
        last = item;
      }
    }
    if (Player::ShouldShowIceTip()) {
      Engine::Delay::Run(
          this,
          [this, last] {
            Player::SetAlreadyShowIceTip();
            EffectController* e = Effects();
            if (BlockItem* item = last.Get(); e && item) e->ShowIceTipEff(item);
          },
          0.2);
      t += 0.2;
    }
  } else if (auto stones = Blocks::GetStoneBlocks(); stones && !stones->empty()) {
    t = Constant::IceTime + 0.01;
    Manager::ManagerAudio::PlaySound("toStone", 0.0f);
    for (const int index : *stones) {
      BlockItem* item = GetBlockItemByPosIndex(index);
      if (!item) continue;
      item->RefreshColourMark();  // a stone has no colour to mark
      if (effects) effects->AddSpecialEffStone(item);
    }
    if (Player::ShouldShowStoneTip()) {
      const int first = stones->front();
      Engine::Delay::Run(
          this,
          [this, first] {
            // The view is looked up again after the delay, as it may be gone by then. The tip is
            // marked as shown only when there is a view to show it on.
            BlockItem* item = GetBlockItemByPosIndex(first);
            if (!item) return;
            Player::SetAlreadyStoneTip();
            if (EffectController* e = Effects()) e->ShowStoneTipEff(item);
          },
          0.2);
      t += 0.2;
    }
  }
  CheckDeadWarning();
  if (t > 0.0) {
    Engine::Delay::Run(this, [this] { CloseTurn(); }, t);
  } else {
    CloseTurn();
  }
}

// Moves the guide on, resets the combo, puts the views on their cells, opens input and saves. A
// waiting quit or view rebuild is handled after the save, so it finds the finished turn stored.
void GamePlayDialog::CloseTurn() {
  if (Player::IsInGuide()) {
    if (EffectController* effects = Effects()) effects->ShowGuideStepEff();
    Player::GuideEnd();
    // Asked a second time because GuideEnd may just have ended the guide; only then do its effects
    // go and the banner appear.
    if (!Player::IsInGuide()) {
      if (EffectController* effects = Effects()) effects->RemoveGuideStepEff(true);
      if (Constant::AFData && !Constant::AFData->guide_end) {
        Constant::AFData->guide_end = true;
        ManagerLocalData::SetTableData("AF", *Constant::AFData);
      }
      ShowBanner();
      CheckShowTopUIMask(false);
    }
  }
  // Both counters go back to -1, not 0, so the next turn's first row counts as combo 0.
  _clearCombo = -1;
  _clearComboSound = -1;
  // Input reopens on views that stand on their cells: an effect still moving a view (a
  // strike's shake that outlived its block) would leave it where no finger finds it.
  for (int i = 0; i < Models::BoardCells; ++i) {
    if (BlockItem* item = GetBlockItemByPosIndex(i)) SettleSurvivor(item);
  }
  Player::SetUserCanMove(true);
  Player::SaveGameStatusData();
  SaveRound();
  EndTurnWrites();
  ManagerLocalData::SaveData();
  if (_quitPending) {
    _quitPending = false;
    Engine::World::Get().RequestQuit();
    return;
  }
  if (_downBlockItemNull) {
    _downBlockItemNull = false;
    RebuildViewsAndSettle();
    return;
  }
  if (_specialGoldEffNoNewBlocksTime == Constant::SpecialGoldEffNoNewBlocksTime) UpdateSpecialGoldNoNewBlocksTime();
  SpecialGoldEffCountDownEnd(false);
  if (EffectController* effects = Effects()) effects->RemoveClearSpecialEffGoldFaDianEff();
}

}  // namespace UI
