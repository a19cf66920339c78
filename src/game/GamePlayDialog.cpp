/*
 * Runs the game screen: it starts or restores a round, keeps a view for each block of the board,
 * and drives the idle hint, the danger warning and quitting. StartAsync loads the tables and the
 * view pool before ResetData, which picks ResetDataRestored or ResetDataNew; both paths lead to a
 * MoveEnd without a move, which settles the board. _itemList maps a board position to its view,
 * while the records in Blocks remain the authority from which views can be rebuilt. Writes made
 * during a turn are held back between BeginTurnWrites and EndTurnWrites.
 */
#include "game/GamePlayDialog.h"

#include "board/Constant.h"
#include "data/AFData.h"
#include "data/GameStatus.h"
#include "data/ManagerLocalData.h"
#include "data/Player.h"
#include "data/PlayerPrefsX.h"
#include "data/Records.h"
#include "services/ManagerAudio.h"
#include "effects/BgGroupEff.h"
#include "services/ManagerDialog.h"
#include "effects/EffectController.h"
#include "effects/MaterPool.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/time/Delay.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/BlockItem.h"
#include "game/ReadyGroup.h"
#include "game/SceneScripts.h"
#include "game/ScoreGroup.h"
#include "input/InputModel.h"
#include "platform/utils/ManagerAd.h"
#include "platform/utils/SdkProxyController.h"

namespace UI {

using Manager::ManagerLocalData;
using Models::Blocks;
using Models::Constant;
using Models::Player;

namespace {
constexpr const char* KeyBoard = "BLOCKS_DATA";

Manager::GameStatus& Status() {
  // Creates the status on first use, so callers here need no null test.
  if (!Constant::GameStatusData) Constant::GameStatusData = std::make_shared<Manager::GameStatus>();
  return *Constant::GameStatusData;
}
}  // namespace

void GamePlayDialog::Awake() {
  // The rules ask the screen whether a special block already waits in the queue.
  const Engine::Ref<GamePlayDialog> self(this);
  // The callback is kept outside this object, so it captures a Ref and tests it on each call
  // instead of holding a bare this pointer. With no screen the answer is no.
  Blocks::SetReadyGroupQuery([self](int specialType, int count) {
    const GamePlayDialog* dialog = self.Get();
    return dialog && dialog->ReadyGroupHaveBlockSpecialType(specialType, count);
  });
  // Rewarded ads asked for without a callback report here.
  Manager::ManagerAd::SetGameSink([self](int playType, bool success) {
    if (GamePlayDialog* dialog = self.Get()) {
      dialog->RewardAdResult(playType, success);
    } else {
      Engine::Log::Warn("ManagerAd: no game screen for the outcome of rewarded ad {}", playType);
    }
  });
}

void GamePlayDialog::OnDestroy() {
  // Takes back both callbacks set in Awake. A screen destroyed in the middle of a turn must also
  // release the hold on flushing, or the store would stay held after it has gone.
  Blocks::SetReadyGroupQuery({});
  Manager::ManagerAd::SetGameSink({});
  if (_turnWritesHeld) EndTurnWrites();
}

Engine::Task<> GamePlayDialog::StartAsync() {
  CreateBlockBgLightEff();
  // From here on finger events reach the block views.
  auto* input = GetGameObject()->GetComponent<Models::InputModel>();
  // An input model already on the object is reused; a second one would handle the same fingers
  // twice.
  if (!input) input = GetGameObject()->AddComponent<Models::InputModel>();
  const Engine::Ref<GamePlayDialog> self(this);
  // The input model finds views by board position through this lookup and gets null for a position
  // without a view.
  input->blockItemByPosIndex = [self](int posIndex) -> Engine::Component* {
    const GamePlayDialog* dialog = self.Get();
    return dialog ? dialog->GetBlockItemByPosIndex(posIndex) : nullptr;
  };
  // Both early returns leave _started false and build no round. The tables come first because the
  // score display and the round setup below go through Blocks.
  if (!Blocks::InitData()) {
    Engine::Log::Error("GamePlayDialog: the tables did not load; the game screen stops");
    co_return;
  }
  UpdateScoreUi(false);
  if (!co_await LoadRes()) {
    Engine::Log::Error("GamePlayDialog: the block views did not load; the game screen stops");
    co_return;
  }
  Blocks::UpdateLengthRate(Status().SlideNumber);
  // The settle pass after a restore takes one step off the frozen-queue count; this keeps the
  // stored count.
  if (Status().DWAD_REMAINING_STEP > 0) Status().DWAD_REMAINING_STEP += 1;
  if (EffectController* effects = Effects(); effects && Status().DWAD_REMAINING_STEP > 0) {
    effects->AddReadyBgIceEff(readyGroup.Get(), false);
  }
  ResetData();
  Engine::Delay::Run(this, [] { Blocks::CheckSpecialProtect(); }, 2.0);
  // The marker is written once, the first time the login day count has reached the limit. The
  // check stands after ResetData because that calls AddLoginDay.
  if (!ManagerLocalData::HaveData("AF_PLAY_DAY") && Player::GetLoginDay() >= Constant::AF_PLAY_DAY) {
    ManagerLocalData::SetStringData("AF_PLAY_DAY", "true");
  }
  if (Player::ShouldShowIceTip() && (Player::GetBestScore() >= 4000 || Player::GetCurScore() >= 4000)) {
    Player::SetAlreadyShowIceTip();
  }
  CheckShowTopUIMask(true);
  if (EffectController* effects = Effects()) effects->LoadResAsync_AfterLoadScene();
  Manager::ManagerAudio::SetMusicVolume(1.0f);
  Manager::ManagerAudio::PlayMusic("bg", 0.0f);
  Manager::ManagerAudio::SetSoundVolume(1.0f);
  if (!Player::IsInGuide()) ShowBanner();
  SendEvent();
  // Taken away only after the round has been set up; the early returns above leave the splash in
  // place.
  if (Engine::GameObject* splash = Engine::GameObject::Find("SplashImg")) Engine::Destroy(splash);
  _started = true;
}

Engine::Task<bool> GamePlayDialog::LoadRes() {
  const bool ok = co_await LoadResAsync_BlockItem();
  // The ready strip loads its own resources even when the block views failed; the result reports
  // only the views.
  if (ReadyGroup* ready = readyGroup ? readyGroup->GetComponent<ReadyGroup>() : nullptr) ready->InitRes();
  co_return ok;
}

Engine::Task<bool> GamePlayDialog::LoadResAsync_BlockItem() {
  // The pool is made once. A later call only reports whether it has a template to build views
  // from.
  if (!_blockItemsPool) {
    // The template holder names the view template; without one the scene's own name is used
    // (the caller logs), so a scene missing its holder still shows its blocks.
    std::string name = blockItemTemplate;
    if (MaterPool* pool = MaterPool::Get("GamePlayDialog.LoadResAsync_BlockItem"); pool && !pool->BlockItem.empty()) {
      name = pool->BlockItem;
    }
    _blockItemsPool = std::make_unique<Other::ObjectPool>();
    _blockItemsPool->CreateObject(name, 20);
  }
  co_return _blockItemsPool->HaveObjectBase();
}

void GamePlayDialog::CreateBlockBgLightEff() {
  // One set of these three objects serves all block views: CreateBlockItem passes the same ones to
  // each. They start hidden, since a view sizes and shows them when it needs them.
  for (const auto* deco : {&blockBgTip, &blockBgLightEff, &blockLightTip}) {
    if (Engine::GameObject* go = deco->Get()) {
      go->SetLocalScale({1.0f, 1.0f, 1.0f});
      go->SetActive(false);
    }
  }
}

void GamePlayDialog::ResetData() {
  Status().IsFirstGetBestScorePreGame = true;
  Player::AddLoginDay();
  // Input is closed while the round is being put together, so a finger cannot move a block that is
  // still being set up.
  Player::SetUserCanMove(false);
  _unitBlockScore = 1;
  _clearCombo = -1;
  _clearComboSound = -1;
  _roundOver = false;
  if (ManagerLocalData::HaveData(KeyBoard)) {
    if (auto saved = ManagerLocalData::GetTableData<Models::BoardData>(KeyBoard)) {
      ResetDataRestored(*saved);
    } else {
      // The store already logged why and kept the text aside; a new round is the safe way on.
      Engine::Log::Warn("GamePlayDialog: the saved board was refused; a new round starts");
      // Removes the refused entry, so the next start does not run into it again.
      ManagerLocalData::ClearData(KeyBoard);
      ResetDataNew();
    }
  } else {
    ResetDataNew();
  }
  UpdateScoreUi(false);
  if (Constant::LevelUpOtherEffSwitch) {
    Engine::GameObject* sky = bgGroup.Get();
    // Levels passed to the sky count from 0, so level 1 selects 0.
    if (auto* look = sky ? sky->GetComponent<BgGroupEff>() : nullptr) look->UpdateEffByLevel(Blocks::CurLevel() - 1);
  }
}

void GamePlayDialog::ResetDataRestored(const Models::BoardData& saved) {
  if (Player::IsInGuide()) {
    // The guide plays on a board of its own; the saved one is not loaded.
    Blocks::ResetData();
  } else {
    Blocks::SetBlocksData(saved);
    // The records pass through the special block check before views are made from them, so the
    // views show what that check left.
    CreateBlocks(Blocks::CheckSpecialBlockSwitch(), false);
  }
  _readyBlocksData.clear();
  // The rows the player already saw coming stay coming: drawing them again would let a
  // restart reroll the next row. The guide draws its own.
  std::optional<Models::ReadyRows> stored;
  if (!Player::IsInGuide()) stored = ManagerLocalData::GetReadyRows();
  if (stored) {
    for (auto& row : *stored) {
      // Stored rows get the same check, record by record, before they are shown.
      for (auto& record : row) Blocks::CheckSpecialBlockSwitch(*record);
    }
    SetReadyBlocksData(std::move(*stored));
  } else {
    // The queue is filled with two rows; the one at the front is shown next.
    _readyBlocksData.push_back(Blocks::GetNextBlocksData());
    _readyBlocksData.push_back(Blocks::GetNextBlocksData());
    if (Player::IsInGuide() && Player::GetGuideStep() == 1 && _readyBlocksData[0].size() > 1) {
      // The first guide step works with a thinner row: its second block is taken out. The size
      // test keeps the erase valid for a row of one block.
      _readyBlocksData[0].erase(_readyBlocksData[0].begin() + 1);
    }
    AddReadyBlockItems();
  }
  // No move is passed: this only lets the board settle, for instance when the restored blocks can
  // still fall or clear.
  MoveEnd(std::nullopt, "", false, true);
}

void GamePlayDialog::ResetDataNew() {
  _stepScore = 0;
  Player::SetCurScore(0);
  Player::ResetNewBestStatus();
  Player::ResetSecondChanceUsed();
  // The round that ends joins the records, and its successor is stored with it, so a restart of
  // the app before the next save point cannot add the same round again.
  if (Constant::GameStatusData) Manager::Records::FinishRound(*Constant::GameStatusData);
  Constant::GameStatusData = std::make_shared<Manager::GameStatus>();
  Player::SaveGameStatusData();
  Blocks::UpdateLengthRate(0);
  Blocks::ResetData();
  Blocks::UpdateLevelByScore(0);
  if (Engine::GameObject* group = scoreGroup.Get()) {
    if (auto* panel = group->GetComponent<ScoreGroup>()) panel->ResetScoreUi();
  }
  ResetClearTipTime();
  EffectController* effects = Effects();
  if (effects) {
    effects->RemoveDeadWarning();
    effects->RemoveB421Eff();
    effects->RemoveReadyBgIceEff(readyGroup.Get(), false);
  }
  Status().DWAD_REMAINING_STEP = 0;
  // An offer of the round before does not outlive it (as its close button would).
  if (Constant::B43221Switch) Manager::ManagerDialog::DestroyDialog("B43221Dialog");
  // The board has already been reset, so the old round's views no longer match a record and go
  // before the first rows rise.
  RemoveAllBlockItems();
  _readyBlocksData.clear();
  _readyBlocksData.push_back(Blocks::GetNextBlocksData());
  _readyBlocksData.push_back(Blocks::GetNextBlocksData());
  if (ReadyGroup* ready = readyGroup ? readyGroup->GetComponent<ReadyGroup>() : nullptr) {
    ready->UpdateReadyGroup(_readyBlocksData.front());
  }
  if (effects) {
    // Only the answer for the round that asked raises rows: a restart during the animation
    // starts another round, whose own answer counts.
    const int round = ++_startAnimRound;
    // If a restart during the animation raises the counter from 1 to 2, the answer for 1 is
    // ignored. The answer for 2 sets the counter to 0, so calling that same callback again does
    // nothing either.
    const Engine::Ref<GamePlayDialog> self(this);
    effects->ShowStartAnim([self, round] {
      GamePlayDialog* game = self.Get();
      if (!game || game->_startAnimRound != round) return;
      game->_startAnimRound = 0;
      game->StartAnimEnded();
    });
  } else {
    // Without effects there is no animation to wait for, and the rows rise at once.
    StartAnimEnded();
  }
}

void GamePlayDialog::StartAnimEnded() {
  AddBlockItems();
  // Set back here and not in ResetDataNew, so the time the start animation took is not counted as
  // playing time.
  Status().InningTime = 0.0f;
  // RestartGame's flag is held until now because ResetDataNew replaces the status object in
  // between. It is used once and then cleared.
  if (_isRestart) {
    _isRestart = false;
    Status().IsRestart = true;
  }
  // The extra 0.01 lets one rise finish before the next step. With an UpAnimTime of 0.2 the second
  // row comes after 0.21 seconds and the board settles after 0.42.
  const double rise = Constant::UpAnimTime + 0.01;
  Engine::Delay::Run(
      this,
      [this, rise] {
        AddBlockItems();
        Engine::Delay::Run(this, [this] { MoveEnd(std::nullopt, "", false, true); }, rise);
      },
      rise);
}

void GamePlayDialog::RestartGame(bool isRestart) {
  _isRestart = isRestart;
  for (const char* key : {"LAST_BLOCKS_DATA", "LAST_BLOCKS_DATAS", "LAST_SCORE_CUR", "LAST_SCORE_CURS"}) {
    ManagerLocalData::ClearData(key);
  }
  // Has to come before ResetData: with the saved board gone, ResetData finds none and starts a new
  // round instead of restoring the old one.
  ClearBlocksData();
  ResetData();
}

void GamePlayDialog::ClearBlocksData() {
  // Offers the current score as the best one while it still exists; ResetDataNew sets it to 0 soon
  // after.
  Player::SetBestScore(Player::GetCurScore());
  ManagerLocalData::ClearData(KeyBoard);
  ManagerLocalData::ClearData(ManagerLocalData::ReadyRowsKey);
}

void GamePlayDialog::SaveRound() {
  // Board and queue are stored together, so a restored board meets the rows that the player saw
  // waiting for it.
  Blocks::SaveBlocksData();
  ManagerLocalData::SaveReadyRows(_readyBlocksData);
}

void GamePlayDialog::UpdateScoreUi(bool showEff) {
  if (Engine::GameObject* group = scoreGroup.Get()) {
    if (auto* panel = group->GetComponent<ScoreGroup>()) panel->UpdateScoreUi(showEff);
  }
  // Refreshed even when there is no score panel, because the points for a block depend on the
  // current score.
  _unitBlockScore = Blocks::GetUnitBlockScoreByCurScore(Player::GetCurScore());
}

// ---- views ----

void GamePlayDialog::PlaceView(BlockItem* item) const {
  // Places the view's bottom-left corner on its cell: column 2, row 3 lies two BlockWidths right
  // of and three BlockHeights above the group's corner. The position comes from the record, so the
  // view must be bound first.
  const int pos = item->GetPosIndex();
  item->GetGameObject()->SetLocalPosition(
      {static_cast<float>(Constant::BlockGroupEdgeLeft + Constant::BlockWidth * Blocks::GetLieByPos(pos)),
       static_cast<float>(Constant::BlockGroupEdgeBottom + Constant::BlockHeight * Blocks::GetHangByPos(pos)), 0.0f});
}

void GamePlayDialog::SettleSurvivor(BlockItem* item) {
  Engine::GameObject* go = item->GetGameObject();
  // Tweens are stopped first; one still running would overwrite the scale, rotation and position
  // set below.
  Engine::Tween::Kill(go);
  go->SetLocalScale({1.0f, 1.0f, 1.0f});
  go->SetLocalRotation(0.0f);
  PlaceView(item);
}

void GamePlayDialog::CreateBlocks(const Models::BoardData& blocksData, bool specialGoldSuccess) {
  for (int i = Models::BoardCells - 1; i >= 0; --i) {
    const Models::BlockData& r = blocksData[static_cast<std::size_t>(i)];
    // Cells without a record, or with a record of length 0, get no view.
    if (r && (*r)[+Blocks::Key::Length] != 0) CreateBlockItem(r, specialGoldSuccess);
  }
}

BlockItem* GamePlayDialog::CreateBlockItem(const Models::BlockData& data, bool specialGoldSuccess) {
  if (!data) return nullptr;
  const int pos = (*data)[+Blocks::Key::Pos];
  // The position is used as an index into _itemList below, so a record outside the board is
  // refused before a view is taken from the pool.
  if (pos < 0 || pos >= Models::BoardCells) {
    Engine::Log::Error("GamePlayDialog.CreateBlockItem: posIndex {} is off the board", pos);
    return nullptr;
  }
  if (!_blockItemsPool) {
    Engine::Log::Error("GamePlayDialog.CreateBlockItem: the view pool is not loaded");
    return nullptr;
  }
  Engine::GameObject* go = _blockItemsPool->Get();
  BlockItem* item = go ? go->GetComponent<BlockItem>() : nullptr;
  if (!item) {
    Engine::Log::Error("GamePlayDialog.CreateBlockItem: the view template has no BlockItem");
    if (go) Engine::Destroy(go);
    return nullptr;
  }
  // A pooled view may still carry tweens, scale, rotation and turn marks from its last use. All of
  // these are set back before it stands for a new block.
  Engine::Tween::Kill(go);
  go->SetParent(blockGroup.Get(), false);
  go->SetLocalScale({1.0f, 1.0f, 1.0f});
  go->SetLocalRotation(0.0f);
  item->IsMovedBlockItem = false;
  item->WillBeHangRemove = false;
  item->OriHang = 0;
  item->LastDownOffsetY = 0;
  // Comes before PlaceView, which reads the position from the record bound here.
  item->UpdateUi(data, blockBgLightEff.Get(), blockBgTip.Get(), blockLightTip.Get());
  PlaceView(item);
  if (auto* group = go->GetComponent<Engine::CanvasGroup>()) group->SetAlpha(1.0f);
  // One position holds one view: if another still stands there, it is removed before the new one
  // takes the entry.
  if (BlockItem* old = _itemList[static_cast<std::size_t>(pos)].Get(); old && old != item) {
    RemoveBlockItemByIndex(pos, false);
  }
  _itemList[static_cast<std::size_t>(pos)] = item;
  if (EffectController* effects = Effects()) {
    if (item->IsSpecial()) effects->AddSpecialEff(item, item->GetSpecial(), specialGoldSuccess);
    if (Blocks::HaveIce(pos)) effects->AddIceEff(item, false);
  }
  return item;
}

void GamePlayDialog::RemoveAllBlockItems() {
  // The hint and the remembered gold block refer to views about to go, so both are dropped first,
  // while the views still exist.
  ResetClearTipTime();
  EffectController* effects = Effects();
  for (int i = 0; i < Models::BoardCells; ++i) {
    BlockItem* item = _itemList[static_cast<std::size_t>(i)].Get();
    if (!item) continue;
    if (effects) effects->RemoveBlockItemGrayEff(item);
    RemoveBlockItemByIndex(i, false);
  }
}

BlockItem* GamePlayDialog::GetBlockItemByPosIndex(int posIndex) const {
  if (posIndex < 0 || posIndex >= Models::BoardCells) return nullptr;
  BlockItem* item = _itemList[static_cast<std::size_t>(posIndex)].Get();
  // A view already being destroyed counts as absent, so callers do not begin new work on it.
  return item && !item->IsDestroying() ? item : nullptr;
}

void GamePlayDialog::RebuildViews() {
  // Only the views are replaced; the records stay as they are and are the source for the new ones.
  RemoveAllBlockItems();
  CreateBlocks(Blocks::GetBlocksData(), false);
}

void GamePlayDialog::RebuildViewsAndSettle() {
  Engine::Log::Warn("GamePlayDialog: views out of step with the board; rebuilt from the board");
  RebuildViews();
  MoveEnd(std::nullopt, "", false, true);
}

// ---- per frame ----

void GamePlayDialog::Update() {
  // Stands before the back key's early returns, so the store is updated on those frames too.
  MyApp::Utils::PlayerPrefsX::Update();
  if (Engine::Input::GetBackKeyUp()) {
    // A page in front (settings, help, privacy) or the desktop's question closes first; only
    // on the bare game screen does the back key ask to leave.
    if (Manager::ManagerDialog::HandleBackKey()) return;
    Engine::Log::Info("escape");
    AskToQuit();
    return;
  }
  // Both clocks count frames at a fixed 1/60 second and do not measure time: 600 updates make 10
  // seconds. Frames that return early above do not count.
  Status().InningTime += 1.0f / 60.0f;
  _clearTipTime += 1.0f / 60.0f;
  RunPendingGoldExpiry();
  CheckClearTip();
}

void GamePlayDialog::AskToQuit() {
  MyApp::Utils::SdkProxyController* sdk = MyApp::Utils::SdkProxyController::Instance.Get();
  if (!sdk) {
    // Headless runs and tools have no SDK to ask.
    ScheduleQuit();
    return;
  }
  const Engine::Ref<GamePlayDialog> self(this);
  sdk->Exit(
      [self] {
        // The answer may come after the screen has gone. With the screen present the quit goes
        // through ScheduleQuit and waits for a running turn; otherwise the world is asked
        // directly.
        if (GamePlayDialog* dialog = self.Get(); dialog && !dialog->IsDestroying()) {
          dialog->ScheduleQuit();
        } else if (Engine::World* world = Engine::World::Current()) {
          world->RequestQuit();
        }
      },
      nullptr);
}

void GamePlayDialog::ScheduleQuit() {
  // A turn in flight is not durable yet; the quit waits for its save point.
  if (_turnWritesHeld) {
    _quitPending = true;
    return;
  }
  // Saving comes before the request, so the data is handed over while the program is still
  // running.
  ManagerLocalData::SaveData();
  Engine::World::Get().RequestQuit();
}

void GamePlayDialog::OnApplicationPause(bool paused) {
  // Coming back to the foreground counts as a login check as well, since the app may have been
  // left open overnight.
  if (!paused) Player::AddLoginDay();
  Manager::ManagerAudio::OnApplicationPause(paused);
  MyApp::Utils::PlayerPrefsX::OnApplicationPause(paused);
}

void GamePlayDialog::BeginTurnWrites() {
  // The flag pairs the calls: a second begin does not hold again, and an end without a begin
  // releases nothing.
  if (_turnWritesHeld) return;
  _turnWritesHeld = true;
  MyApp::Utils::PlayerPrefsX::HoldFlush(true);
}

void GamePlayDialog::EndTurnWrites() {
  if (!_turnWritesHeld) return;
  _turnWritesHeld = false;
  MyApp::Utils::PlayerPrefsX::HoldFlush(false);
}

}  // namespace UI

namespace UI {

void GamePlayDialog::ResetClearTipTime() {
  _clearTipTime = 0.0f;
  auto* effects = GetGameObject() ? GetGameObject()->GetComponent<EffectController>() : nullptr;
  if (effects) effects->HideClearTip();
  // Takes the gold block back from the "tishi" effect set in CheckClearTip to "daiji". Its type is
  // tested again because the view may show another block by now.
  if (BlockItem* gold = _specialGoldItem.Get(); gold && effects && gold->GetSpecial() == Blocks::SpecialGold) {
    effects->ShowSpecialGoldOtherEff(gold, "daiji");
  }
  _specialGoldItem = nullptr;
}

void GamePlayDialog::CheckClearTip() {
  if (Blocks::IsTesting() || Player::IsInGuide()) return;
  // A hint needs a full idle period, open input and no drag. ResetClearTipTime, which the drag
  // handlers call, starts the period over.
  if (_clearTipTime < Constant::ClearTipTimeMax || !Player::UserCanMove() || Player::IsBlockMoving()) return;
  EffectController* effects = Effects();
  if (!effects || effects->IsShowingClearTip()) return;
  const std::optional<Models::MoveData> tip = Blocks::GetClearTip();
  // Element 2 of a move is the block's board position, as in the MoveData that
  // BlockItem::OnEndDrag builds.
  BlockItem* item = tip ? GetBlockItemByPosIndex((*tip)[2]) : nullptr;
  if (!item) {
    ResetClearTipTime();  // tried again after the next idle time
    return;
  }
  effects->ShowClearTip(item, *tip);
  Status().GuideTime = Blocks::AddScore(Status().GuideTime, 1);
  // An answer outside the board gives a null view, so a hint that clears no gold block simply
  // skips this part.
  if (BlockItem* gold = GetBlockItemByPosIndex(Blocks::CheckGoldWillClear(*tip));
      gold && gold->GetSpecial() == Blocks::SpecialGold) {
    effects->ShowSpecialGoldOtherEff(gold, "tishi");
    _specialGoldItem = gold;
  }
  effects->ShowManEffByName("kun");
}

void GamePlayDialog::CheckDeadWarning() {
  EffectController* effects = Effects();
  if (!Blocks::IsDangerous()) {
    // Counts an escape only when the warning had been up, so an ordinary calm turn adds nothing.
    if (_deadWarningShown) Status().DieToLifeCount = Blocks::AddScore(Status().DieToLifeCount, 1);
    _deadWarningShown = false;
    if (effects) {
      effects->RemoveDeadWarning();
      effects->RemoveB421Eff();
    }
    return;
  }
  // The warning and the offer come once for each stretch of danger; the flag is cleared only when
  // the board is out of danger again.
  if (_deadWarningShown) return;
  _deadWarningShown = true;
  if (effects) effects->ShowDeadWarning();
  OfferProps();
}

void GamePlayDialog::UpdateSpecialGoldNoNewBlocksTime() {
  // Calls itself once a second: from 3 it shows 3, 2 and 1, and at 0 it removes the ice and stops.
  // Each call from outside starts a chain of its own, so two at once would count down twice as
  // fast.
  if (_specialGoldEffNoNewBlocksTime <= 0) {
    _specialGoldEffNoNewBlocksTime = 0;
    if (EffectController* effects = Effects()) effects->RemoveReadyIceEff();
    return;
  }
  if (EffectController* effects = Effects()) effects->ShowReadyCountDownEff(_specialGoldEffNoNewBlocksTime);
  Engine::Delay::Run(
      this,
      [this] {
        // The count may have been set to 0 during the second of waiting; the lower bound keeps it
        // from going negative.
        _specialGoldEffNoNewBlocksTime = std::max(0, _specialGoldEffNoNewBlocksTime - 1);
        UpdateSpecialGoldNoNewBlocksTime();
      },
      1.0);
}

}  // namespace UI
