// The end of a round and the ways back into it: undo, the second chance, the prop results,
// expired gold, the game-over greying and the dialogs that follow.
#include <algorithm>

#include "board/Constant.h"
#include "data/AFData.h"
#include "data/ColourMarks.h"
#include "data/GameStatus.h"
#include "data/ManagerLocalData.h"
#include "data/Player.h"
#include "services/ManagerAudio.h"
#include "services/ManagerDialog.h"
#include "effects/EffectController.h"
#include "effects/MaterPool.h"
#include "engine/log/Log.h"
#include "engine/time/Delay.h"
#include "engine/tween/Tween.h"
#include "game/BlockItem.h"
#include "game/GamePlayDialog.h"
#include "game/ReadyGroup.h"
#include "platform/utils/AdsController.h"
#include "platform/utils/ManagerAd.h"

namespace UI {

using Manager::ManagerDialog;
using Manager::ManagerLocalData;
using Models::Blocks;
using Models::Constant;
using Models::Player;

namespace {
// Ends a round, or brings it back through an undo, a second chance or a prop. A recovery changes
// the board in Blocks, brings the views in line and hands over to MoveEnd, which settles the
// result; a refused second chance goes to the grey-out and then the game-over dialog. _roundOver
// and _gameOverSerial link the two sides: undo and the second chances clear the one and raise the
// other, which stops grey-out steps still waiting. Much of the work runs in timed calls, so those
// steps look views up again or hold them by Ref.
constexpr const char* SecondChanceDialogName = "SecondChanceDialog";
constexpr const char* GameOverDialogName = "GameOverDialog";
constexpr const char* SettingsDialogName = "SettingsDialog";
constexpr const char* B43221DialogName = "B43221Dialog";

// Creates the record on first use, so callers write through the reference without a null test.
Manager::GameStatus& Status() {
  if (!Constant::GameStatusData) Constant::GameStatusData = std::make_shared<Manager::GameStatus>();
  return *Constant::GameStatusData;
}

// Writes the table once: with no AFData, or with the flag already set, it returns before the save.
void SetVideoRewardFlag() {
  if (!Constant::AFData || Constant::AFData->video_reward) return;
  Constant::AFData->video_reward = true;
  ManagerLocalData::SetTableData("AF", *Constant::AFData);
}

// Registers a dialog with the scene's template for it once; true when it can be created.
bool RegisterDialog(const char* dialogName, std::string MaterPool::*field, const char* caller) {
  if (!ManagerDialog::IsExistDialogRes(dialogName)) {
    if (MaterPool* pool = MaterPool::Get(caller)) ManagerDialog::AddDialog(dialogName, pool->*field);
  }
  // Asked again after AddDialog, so a missing pool or a registration that did not take is reported
  // as false.
  return ManagerDialog::IsExistDialogRes(dialogName);
}
}  // namespace

// ---- undo ----

void GamePlayDialog::Undo(int steps) {
  std::optional<ManagerLocalData::UndoEntry> entry;
  // UndoLastBlocksData runs only when a history is stored. No history and a history that cannot go
  // back far enough both leave entry empty and take the same exit.
  if (ManagerLocalData::HaveData("LAST_BLOCKS_DATA")) entry = ManagerLocalData::UndoLastBlocksData(steps);
  if (!entry) {
    if (_roundOver) {
      // The dialog that asked has already closed: without a board to go back to, the round
      // ends as a refused second chance would.
      Engine::Log::Warn("GamePlayDialog.Undo: no board {} turns back to return to; the round ends", steps);
      ShowGameOverEff();
    }
    return;
  }
  _roundOver = false;
  ++_gameOverSerial;
  Player::SetCurScore(entry->score);
  // The turns taken back may hold the whole new best: under the best there is none to show,
  // and the game-over dialog must not greet a lower score as a record.
  if (Player::IsNewBestStatus() && entry->score <= Player::GetBestScore()) Player::ResetNewBestStatus();
  // The old views go first, then the model takes the earlier board, and only then are new views
  // built, from the record CheckSpecialBlockSwitch returns for that board.
  RemoveAllBlockItems();
  Blocks::SetBlocksData(entry->board);
  CreateBlocks(Blocks::CheckSpecialBlockSwitch(), false);
  _readyBlocksData.push_back(Blocks::GetNextBlocksData());
  _readyBlocksData.push_back(Blocks::GetNextBlocksData());
  AddReadyBlockItems();
  MoveEnd(std::nullopt, "", false, true);
  UpdateScoreUi(false);
}

// ---- second chance ----

void GamePlayDialog::ClearSecondChanceRows(std::optional<int> line, std::function<void()> next) {
  int n = line.value_or(Constant::SecondChanceHangNum);
  if (n < 1 || n > Models::BoardHang) {
    Engine::Log::Warn("GamePlayDialog: a second chance of {} rows; {} rows are cleared", n, Constant::SecondChanceHangNum);
    n = Constant::SecondChanceHangNum;
  }
  // Centres the band on the default one by moving the start half the difference. If the constants
  // were start 3 and count 4, n = 2 would give 3 + (4 - 2) / 2 = 4, so rows 4 and 5 go; n = 6
  // would give 3 - 1 = 2, so rows 2 to 7 go.
  const int first = Constant::SecondChanceHangStart + (Constant::SecondChanceHangNum - n) / 2;
  // The controller calls clear back later, so the closure holds a Ref and gives up when the screen
  // has gone. The next step captures a bare this and is reached only past that test.
  const Engine::Ref<GamePlayDialog> self(this);
  auto clear = [self, first, n, next = std::move(next)] {
    GamePlayDialog* game = self.Get();
    if (!game || game->IsDestroying()) return;
    EffectController* effects = game->Effects();
    // A wide band around a start near the edge can leave the board, so both ends are clipped:
    // start 1, count 1 and n = 5 give first = -1, and rows 0 to 3 are cleared.
    for (int row = std::max(first, 0); row < std::min(first + n, Models::BoardHang); ++row) {
      for (int c = 0; c < Models::BoardLie; ++c) {
        const int index = row * Models::BoardLie + c;
        BlockItem* item = game->GetBlockItemByPosIndex(index);
        if (!item) continue;
        // The burst takes the view, so it has to come before RemoveBlockItemByIndex. Model and
        // view are cleared for the same index.
        if (effects) effects->ShowClearBlockEff(item, false);
        Blocks::ClearBlockDataByIndex(index);
        game->RemoveBlockItemByIndex(index, true);
      }
    }
    Manager::ManagerAudio::PlaySound("clear_1", 0.0f);
    // Runs once after the whole band, and before next, whose work starts from the board as it now
    // stands.
    Blocks::UpdateMap();
    Engine::Delay::Run(game, next, 0.05);
  };
  if (EffectController* effects = Effects()) {
    effects->ShowSecondChanceClearHangEff(clear, 100, n);
  } else {
    // With no controller there is nobody to call clear back, and the recovery would stop here.
    clear();
  }
}

// Both outcomes set videoReward before SaveGameStatusData, so the save comes after the value is in
// place. On success the round is marked as running again before the rows go, and the settle pass
// starts only from the callback, once they are cleared.
void GamePlayDialog::SecondChanceResult(const std::optional<RewardResult>& result) {
  if (!result || !result->success) {
    Status().videoReward = "fail";
    ShowGameOverEff();
    Player::SaveGameStatusData();
    return;
  }
  ResetClearTipTime();
  _roundOver = false;
  ++_gameOverSerial;
  Status().videoReward = "success";
  ClearSecondChanceRows(result->line, [this] { MoveEnd(std::nullopt, "", false, true); });
  SetVideoRewardFlag();
  Player::SaveGameStatusData();
}

// Chains two recoveries: a band of rows is cleared first, then B43221Result breaks blocks on what
// is left. The constants must be set before ClearSecondChanceRows, which reads them at once. With
// 9 and 1 and no line in the result, n is 1 and first is 9 + (1 - 1) / 2 = 9, so only row 9 goes.
void GamePlayDialog::B43221And1HangResult(const std::optional<RewardResult>& result) {
  if (!result || !result->success) {
    PropActedOnNothing("B43221And1Hang", "the reward failed");
    return;
  }
  ResetClearTipTime();
  _roundOver = false;
  ++_gameOverSerial;
  Player::UseSecondChance();
  Status().videoReward = "success";
  Constant::SecondChanceHangStart = 9;
  Constant::SecondChanceHangNum = 1;
  // The callback runs after this call may have returned, while result is only a reference, so the
  // callback carries its own copy.
  const RewardResult copy = *result;
  ClearSecondChanceRows(result->line, [this, copy] { B43221Result(copy); });
  SetVideoRewardFlag();
}

// ---- props ----

void GamePlayDialog::AfterUnscaled(float seconds, std::function<void()> step) {
  // The steps passed in capture a bare this. The Ref is tested before step runs, so a screen
  // destroyed during the wait is not touched.
  const Engine::Ref<GamePlayDialog> self(this);
  Engine::Tween::DelayedCall(seconds, [self, step = std::move(step)] {
    if (GamePlayDialog* game = self.Get(); game && !game->IsDestroying()) step();
  })->SetUpdate(true);
}

// The shared exit for a failed reward and for a board with nothing to break. After
// B43221And1HangResult has cleared its rows _roundOver is already false, so finding nothing to
// break then settles the board instead of ending the round.
void GamePlayDialog::PropActedOnNothing(const char* prop, const char* why) {
  if (EffectController* effects = Effects()) effects->RemoveBlackMaskEff();
  if (_roundOver) {
    // The board still overflows: settling would only overflow again and reopen the offer.
    Engine::Log::Info("GamePlayDialog.{}Result: {}; the round ends", prop, why);
    ShowGameOverEff();
    return;
  }
  Engine::Log::Info("GamePlayDialog.{}Result: {}; the board settles unchanged", prop, why);
  MoveEnd(std::nullopt, "", false, true);
}

// The counter starts one above the wanted number: a notAddBlockStep of 3 stores 4, and 3 are left
// after the prop's own pass.
void GamePlayDialog::FreezeReadyRow(int notAddBlockStep) {
  if (EffectController* effects = Effects()) effects->AddReadyBgIceEff(readyGroup.Get(), true);
  // The prop's own settle pass takes one off.
  Status().DWAD_REMAINING_STEP = notAddBlockStep + 1;
}

void GamePlayDialog::B421Result(const std::optional<RewardResult>& result) {
  if (!result || !result->success) {
    PropActedOnNothing("B421", "the reward failed");
    return;
  }
  // Only a block of four breaks into four single cells; a mark on anything else (the board
  // moved on since the offer) gives way to the block the prop would pick now.
  BlockItem* item = _b421BlockItem.Get();
  // The marked view counts only while it is alive, is still the one listed at its own index and
  // has length 4. The list test catches a view that has left the board or whose cell now belongs
  // to another.
  if (!item || item->IsDestroying() || GetBlockItemByPosIndex(item->GetPosIndex()) != item || item->GetLength() != 4) {
    item = GetBlockItemByPosIndex(Blocks::GetB421Block());
  }
  if (!item || item->GetLength() != 4) {
    PropActedOnNothing("B421", "no block of four to break");
    return;
  }
  ResetClearTipTime();
  // Input closes before the animation: a drag during it could move the block away from the index
  // captured below.
  Player::SetUserCanMove(false);
  Status().b421_Use = true;
  Status().b421_SlideNumber = Status().SlideNumber;
  FreezeReadyRow(Constant::B421NotAddBlockStep);
  EffectController* effects = Effects();
  Engine::GameObject* go = item->GetGameObject();
  if (effects) {
    effects->AddBlackMaskEff();
    if (Engine::GameObject* layer = effects->effGroup.Get()) go->SetParent(layer, true);
    effects->AddHighLightEff(item);
  }
  go->SetAsLastSibling();
  // Ends whatever tween still moves the view, which would otherwise compete with the two scalings.
  // Both delays count from now: it grows from 0.1 to 0.2 s and shrinks from 1.0 to 1.15 s.
  Engine::Tween::Kill(go);
  Engine::Tween::Scale(go, 1.3f, 0.1f)->SetDelay(0.1f)->SetUpdate(true);
  Engine::Tween::Scale(go, 1.0f, 0.15f)->SetDelay(1.0f)->SetUpdate(true);
  const Engine::Ref<BlockItem> ref(item);
  const int index = item->GetPosIndex();
  // 1.15 s is the end of the shrink, 1.0 + 0.15. The view may be gone by then, hence the Ref;
  // index is a plain copy and still names the cell for the model.
  AfterUnscaled(1.15f, [this, ref, index] {
    EffectController* effects = Effects();
    BlockItem* view = ref.Get();
    if (effects) {
      if (view) effects->RemoveHighLightEff(view);
      effects->RemoveBlackMaskEff();
      effects->RemoveB421Eff();
      effects->ShowShakeEff();
      if (view) effects->ShowClearBlockEff(view, false);
    }
    const auto pieces = Blocks::ChangeB421(index);
    _b421BlockItem = nullptr;
    if (pieces) {
      RemoveBlockItemByIndex(index, true);
      for (const Models::BlockData& piece : *pieces) CreateBlockItem(piece, false);
    } else {
      // The board changed under the animation; the views follow the model.
      RebuildViews();
    }
    Engine::Delay::Run(this, [this] { MoveEnd(std::nullopt, "", false, true); }, 0.1);
  });
}

void GamePlayDialog::RewardAdResult(int playType, bool success) {
  const RewardResult result{success, std::nullopt};
  switch (playType) {
    case Manager::ManagerAd::PlayTypeB421: B421Result(result); break;
    case Manager::ManagerAd::PlayTypeB43221: B43221Result(result); break;
    // The turn is waiting for this answer, so a failed ad has to resume it too, with
    // specialGoldSuccess false.
    case Manager::ManagerAd::PlayTypeSpecialGold: MoveEnd(std::nullopt, Constant::PreviousBlocks, success, true); break;
    default: Engine::Log::Warn("ManagerAd: rewarded ad {} has no game result; dropped", playType); break;
  }
}

void GamePlayDialog::B43221Result(const std::optional<RewardResult>& result) {
  if (!result || !result->success) {
    PropActedOnNothing("B43221", "the reward failed");
    return;
  }
  // Lengths from the views before the model breaks the blocks.
  std::array<int, Models::BoardCells> lengths{};
  for (int i = 0; i < Models::BoardCells; ++i) {
    if (BlockItem* item = GetBlockItemByPosIndex(i)) lengths[static_cast<std::size_t>(i)] = item->GetLength();
  }
  std::array<bool, Models::BoardCells> delBlocks{};
  Models::BoardData newBlocks{};
  Blocks::ChangeB43221(delBlocks, newBlocks);
  // ChangeB43221 answers through its two arrays. Leaving here comes before the status and the
  // freeze, so a prop that broke nothing is not recorded as used.
  if (std::none_of(delBlocks.begin(), delBlocks.end(), [](bool b) { return b; })) {
    PropActedOnNothing("B43221", "no block of three or four to break");
    return;
  }
  ResetClearTipTime();
  Player::SetUserCanMove(false);
  Status().DWAD_USE = true;
  Status().DWAD_USE_SLIDENUMBER = Status().SlideNumber;
  FreezeReadyRow(Constant::B43221NotAddBlockStep);
  EffectController* effects = Effects();
  if (effects) effects->AddBlackMaskEff();

  // Top row first, so a broken block in row 9 is among them and loses its old view.
  std::vector<int> broken;
  for (int row = Models::BoardHang - 1; row >= 0; --row) {
    for (int c = 0; c < Models::BoardLie; ++c) {
      const int index = row * Models::BoardLie + c;
      if (delBlocks[static_cast<std::size_t>(index)]) broken.push_back(index);
    }
  }
  // The delayed steps outlive this call and its local array, so they share one copy of the new
  // board.
  const auto shared = std::make_shared<Models::BoardData>(newBlocks);
  for (std::size_t n = 0; n < broken.size(); ++n) {
    const int index = broken[n];
    const int k = static_cast<int>(n) + 1;
    const bool last = n + 1 == broken.size();
    const int length = lengths[static_cast<std::size_t>(index)];
    BlockItem* item = GetBlockItemByPosIndex(index);
    // Starts are 0.05 s apart, but the hold t shrinks by 0.06 s a block, so the breaks nearly
    // coincide at 1.05 - 0.01k seconds. For k = 1, d is 0.15 and t is 0.64, and the block breaks
    // at 1.04 s; for k = 2 it starts at 0.2 s and breaks at 1.03 s.
    const float d = 0.1f + 0.05f * static_cast<float>(k);
    const float t = 0.7f - 0.06f * static_cast<float>(k);
    if (item) {
      Engine::GameObject* go = item->GetGameObject();
      if (effects) {
        if (Engine::GameObject* layer = effects->effGroup.Get()) go->SetParent(layer, true);
        effects->AddHighLightEff(item);
      }
      go->SetAsLastSibling();
      Engine::Tween::Kill(go);
      // Read after the change of parent, since LocalMove works in the current parent's
      // coordinates. Position and scale both grow by 1.3, so the blocks swell as one picture: x =
      // 100 goes to 130, and the second move returns to p.
      const Engine::Vec3 p = go->LocalPosition();
      Engine::Tween::LocalMove(go, {p.x * 1.3f, p.y * 1.3f, p.z}, 0.1f)->SetDelay(d)->SetUpdate(true);
      Engine::Tween::Scale(go, 1.3f, 0.1f)->SetDelay(d)->SetUpdate(true);
      Engine::Tween::LocalMove(go, p, 0.15f)->SetDelay(d + 0.1f + t)->SetUpdate(true);
      Engine::Tween::Scale(go, 1.0f, 0.15f)->SetDelay(d + 0.1f + t)->SetUpdate(true);
    }
    AfterUnscaled(d + 0.1f + t + 0.15f, [this, index, length, last, k, shared] {
      BreakB43221Block(index, length, last, k, *shared);
    });
  }
}

// Runs once for each broken block at its own time. B43221Result has already changed the model, so
// only views change here: the old one goes before its pieces are created on the same cells.
void GamePlayDialog::BreakB43221Block(int index, int length, bool last, int k, const Models::BoardData& newBlocks) {
  EffectController* effects = Effects();
  if (BlockItem* view = GetBlockItemByPosIndex(index)) {
    if (effects) {
      effects->RemoveHighLightEff(view);
      effects->ShowClearBlockEff(view, false);
    }
    RemoveBlockItemByIndex(index, true);
  }
  if (effects) {
    effects->RemoveBlackMaskEff();
    // Shakes for blocks 1, 4, 7 and so on rather than at every break, as the breaks come 0.01 s
    // apart.
    if (k % 3 == 1) effects->ShowShakeEff();
  }
  // Covers the cells the old block held: index 5 with length 3 gives 5, 6 and 7. A length of 0
  // means no view was found before the break and counts as one cell; the upper bound keeps the
  // loop on the board.
  const int end = std::min(index + std::max(length, 1), Models::BoardCells);
  for (int i = index; i < end; ++i) {
    const Models::BlockData& piece = newBlocks[static_cast<std::size_t>(i)];
    if (piece && (*piece)[+Blocks::Key::Length] > 0) CreateBlockItem(piece, false);
  }
  // The block with the highest k breaks first, so the settle pass must wait for the others. With
  // five blocks the last one breaks at 1.00 s, the first at 1.04 s, and the board settles at 1.50
  // s.
  if (last) Engine::Delay::Run(this, [this] { MoveEnd(std::nullopt, "", false, true); }, 0.5);
}

// Makes no call on Blocks itself: the caller is expected to have changed the model, and this
// brings the views in line before the settle pass. An empty list is not the same as nothing, as it
// still creates newBlocks and settles.
void GamePlayDialog::ClearPropBlocks(const std::optional<std::vector<int>>& clearBlocks,
                                     const std::vector<Models::BlockData>& newBlocks) {
  if (!clearBlocks) {
    Player::SetUserCanMove(true);
    return;
  }
  EffectController* effects = Effects();
  for (const int index : *clearBlocks) {
    BlockItem* item = GetBlockItemByPosIndex(index);
    if (!item) continue;
    // An iced block loses its ice but keeps its view, since the block stays on the board.
    if (item->IsIce()) {
      if (effects) {
        effects->ShowClearIceEff(item);
        effects->RemoveIceEff(item);
      }
    } else {
      if (effects) effects->ShowClearBlockEff(item, false);
      RemoveBlockItemByIndex(index, true);
    }
  }
  for (const Models::BlockData& record : newBlocks) CreateBlockItem(record, false);
  Engine::Delay::Run(this, [this] { MoveEnd(std::nullopt, "", false, true); }, 1.0);
}

// ---- danger offers ----

BlockItem* GamePlayDialog::B421BlockItem() const { return _b421BlockItem.Get(); }

// The two offers are tested apart, so one board can get both. The B421 offer is shown as a mark on
// a block, hence the need for a controller; the marked view is kept for B421Result, which checks
// it again. IsB421EffShowing and IsExistDialog keep a repeated call from doubling an offer that is
// still open.
void GamePlayDialog::OfferProps() {
  EffectController* effects = Effects();
  auto& s = Status();
  if (Constant::B421Switch && !s.b421_Clk && !s.continueClk && effects && !effects->IsB421EffShowing() &&
      Manager::ManagerAd::HaveRewardAd()) {
    if (BlockItem* item = GetBlockItemByPosIndex(Blocks::GetB421Block())) {
      _b421BlockItem = item;
      effects->AddB421Eff(item);
      s.b421_Count = Blocks::AddScore(s.b421_Count, 1);
    }
  }
  if (Constant::B43221Switch && !s.DWAD_CLICK && Manager::ManagerAd::HaveRewardAd() &&
      !ManagerDialog::IsExistDialog(B43221DialogName)) {
    if (!RegisterDialog(B43221DialogName, &MaterPool::B43221Dialog, "OfferProps") ||
        !ManagerDialog::CreateDialog(B43221DialogName)) {
      Engine::Log::Info("GamePlayDialog: no \"{}\" in this scene; the offer is skipped", B43221DialogName);
    }
  }
}

// ---- the gold dialog ----

void GamePlayDialog::ShowSpecialGoldDialog(Engine::Vec3 pos) {
  const Engine::GameObject* board = blockGroup.Get();
  // The hook expects a world position while pos is in the board's coordinates; without a board
  // group pos is passed on as it is.
  const Engine::Vec3 world = board ? board->TransformPoint(pos) : pos;
  if (showSpecialGoldDialog && showSpecialGoldDialog(world)) return;
  // Nobody to ask: the waiting turn must not hang, so the gold block clears as a common one.
  Engine::Log::Warn("GamePlayDialog: no special-gold dialog in this scene; the gold block clears as a common one");
  MoveEnd(std::nullopt, Constant::PreviousBlocks, false, true);
}

// ---- expired gold ----

void GamePlayDialog::SpecialGoldEffCountDownEnd(bool isCountDownEnd) {
  if (!Player::UserCanMove() || !Constant::SpecialGoldCountDownSwitch) return;
  BlockItem* gold = nullptr;
  for (int i = 0; i < Models::BoardCells && !gold; ++i) {
    BlockItem* item = GetBlockItemByPosIndex(i);
    if (item && item->GetSpecial() == Blocks::SpecialGold) gold = item;
  }
  if (!gold) return;
  EffectController* effects = Effects();
  // At a turn end a gold block whose count-down still runs is left alone. With no controller there
  // is no count-down to ask about, so the block changes at once.
  if (!isCountDownEnd && effects && effects->IsSpecialEffGoldCountDowning(gold)) return;
  if (Player::IsBlockMoving()) {
    // Rebuilding now would pull the view from under the finger; the drag's end takes it up.
    _goldExpiryWaitsForDrag = true;
    return;
  }
  _goldExpiryWaitsForDrag = false;
  // Kept before the rebuild, because afterwards the gold view can no longer be relied on; the
  // common block's view is looked up by this cell.
  const int index = gold->GetPosIndex();
  RemoveBlockItemOtherEff(gold);
  Blocks::ChangeGoldToCommon();
  RebuildViews();
  if (BlockItem* common = GetBlockItemByPosIndex(index); common && effects) {
    effects->ShowClearSpecialEdgeEff(common, 0.02f, 0.5f, 0.2f);
  }
  // A restart resumes the saved round, so the changed board is saved at once; otherwise the gold
  // block could come back.
  SaveRound();
  ManagerLocalData::SaveData();
}

void GamePlayDialog::RunPendingGoldExpiry() {
  if (!_goldExpiryWaitsForDrag || Player::IsBlockMoving()) return;
  // Cleared before input is tested, so a waiting expiry is taken up once or dropped, and does not
  // linger into a later drag.
  _goldExpiryWaitsForDrag = false;
  // A drag that became a move closed input: the turn's own end checks the gold again.
  if (Player::UserCanMove()) SpecialGoldEffCountDownEnd(true);
}

// ---- game over ----

void GamePlayDialog::ShowSecondChanceDialog() {
  Manager::ManagerAudio::PlaySound("game_over", 0.0f);
  // CreateDialog is tried only after the template is registered. If either fails, the grey-out
  // follows, so an overflowed board still has a way on.
  if (RegisterDialog(SecondChanceDialogName, &MaterPool::SecondChanceDialog, "ShowSecondChanceDialog") &&
      ManagerDialog::CreateDialog(SecondChanceDialogName)) {
    return;
  }
  Engine::Log::Warn("GamePlayDialog: no second-chance dialog in this scene; the round ends");
  ShowGameOverEff();
}

// Greys the rows from the highest index down, row r after (BoardHang - r) * 0.15 s, then opens the
// dialog. With ten rows, row 9 greys at 0.15 s, row 0 at 1.5 s, and the dialog comes at 1.8 s.
void GamePlayDialog::ShowGameOverEff() {
  _roundOver = true;
  Player::SetUserCanMove(false);
  // Each end of a round takes a new number, and its delayed steps keep it. If this one takes 3, an
  // undo makes it 4 and the next end 5; steps still waiting with 3 then do nothing, although
  // _roundOver is true again.
  const int serial = ++_gameOverSerial;
  for (int row = Models::BoardHang - 1; row >= 0; --row) {
    Engine::Delay::Run(
        this,
        [this, serial, row] {
          if (serial != _gameOverSerial || !_roundOver) return;
          EffectController* effects = Effects();
          if (!effects) return;
          for (int c = 0; c < Models::BoardLie; ++c) {
            if (BlockItem* item = GetBlockItemByPosIndex(row * Models::BoardLie + c)) effects->ShowBlockItemGrayEff(item);
          }
        },
        static_cast<double>(Models::BoardHang - row) * 0.15);
  }
  Engine::Delay::Run(
      this,
      [this, serial] {
        if (serial == _gameOverSerial && _roundOver) ShowGameOverDialog(false);
      },
      static_cast<double>(Models::BoardHang) * 0.15 + 0.3);
  Manager::ManagerAudio::PauseBgm();
  Manager::ManagerAudio::PlaySound("gameOver", 0.0f);
  if (EffectController* effects = Effects()) effects->ShowManEffByName("jusang");
}

void GamePlayDialog::ShowGameOverDialog(bool /*showAd*/) {
  ReallyShowGameOverDialog();
  Player::SaveGameStatusData();
  if (MyApp::Utils::AdsController* ads = MyApp::Utils::AdsController::Instance.Get()) {
    ads->ShowInterstitial(nullptr, nullptr);
  }
}

void GamePlayDialog::ReallyShowGameOverDialog() {
  if (RegisterDialog(GameOverDialogName, &MaterPool::GameOverDialog, "ReallyShowGameOverDialog") &&
      ManagerDialog::CreateDialog(GameOverDialogName)) {
    return;
  }
  // Without the dialog's button the player could never leave the grey board.
  Engine::Log::Warn("GamePlayDialog: no game-over dialog in this scene; a new round starts");
  RestartGame(false);
  // ShowGameOverEff paused the music, and no dialog is there to start it again.
  Manager::ManagerAudio::ResumeBgm();
}

void GamePlayDialog::ShowSettingsDialog() {
  if (!RegisterDialog(SettingsDialogName, &MaterPool::SettingsDialog, "ShowSettingsDialog")) {
    Engine::Log::Info("GamePlayDialog: no settings dialog in this scene");
    return;
  }
  ManagerDialog::CreateDialog(SettingsDialogName);
}

void GamePlayDialog::ShowRecordsPage() {
  // Unlike the other dialogs, this page is not registered here from MaterPool, so its template
  // must already be known to ManagerDialog.
  if (!ManagerDialog::IsExistDialogRes(RecordsPageName)) {
    Engine::Log::Info("GamePlayDialog: no records page in this scene");
    return;
  }
  ManagerDialog::CreateDialog(RecordsPageName);
}

void GamePlayDialog::SetColourMarks(bool on) {
  // RefreshColourMark takes no argument, so the setting has to be in place before the views are
  // refreshed.
  Manager::ColourMarks::SetEnabled(on);
  RefreshColourMarks();
}

void GamePlayDialog::RefreshColourMarks() {
  for (const Engine::Ref<BlockItem>& ref : _itemList) {
    if (BlockItem* item = ref.Get()) item->RefreshColourMark();
  }
  // The group is tested before its component is asked for, so a scene lacking either just skips
  // the ready row.
  if (ReadyGroup* ready = readyGroup ? readyGroup->GetComponent<ReadyGroup>() : nullptr) ready->RefreshColourMarks();
  if (EffectController* effects = Effects()) effects->RefreshClearTipMark();
}

}  // namespace UI
