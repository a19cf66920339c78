#pragma once
// The game screen: starts or restores a round, owns the block views and the queue of rows
// waiting to rise, and resolves every turn as a chain of settle passes (MoveEnd), each
// started by a timed call after a fixed wait so the animations finish before the model
// moves on. The board itself lives in Models::Blocks; the views share its records.
//
// Files: GamePlayDialog.cpp (start-up, restore, restart, views, per-frame duties),
// GamePlayDialogTurn.cpp (the settle pass, clear and scoring steps, end of turn),
// GamePlayDialogSpecial.cpp (rainbow, bronze and gold blocks in a clear),
// GamePlayDialogRows.cpp (the ready queue, rises, falls and removal of views),
// GamePlayDialogRound.cpp (undo, second chance, prop results, expired gold, game over).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/Blocks.h"
#include "engine/core/GameObject.h"
#include "engine/time/Task.h"
#include "engine/tween/Ease.h"
#include "services/ObjectPool.h"

namespace UI {

class BlockItem;
class EffectController;

class GamePlayDialog : public Engine::Component {
 public:
  // Scene references, wired by the scene builder.
  Engine::Ref<Engine::GameObject> blockGroup;
  Engine::Ref<Engine::GameObject> readyGroup;
  Engine::Ref<Engine::GameObject> blockBgLightEff;
  Engine::Ref<Engine::GameObject> blockBgTip;
  Engine::Ref<Engine::GameObject> blockLightTip;
  Engine::Ref<Engine::GameObject> menuGroup;
  Engine::Ref<Engine::GameObject> scoreGroup;
  Engine::Ref<Engine::GameObject> bgGroup;
  // The block view template (a registered template name) when the scene has no template
  // holder (MaterPool) naming one.
  std::string blockItemTemplate = "BlockItem";
  // What the prop and gold dialogs do for the screen, set by the scene builder
  // (DialogTemplates::Install), since the screen never names a dialog; unset, nothing happens:
  // the B43221 banner counts the player's moves, and the special-gold dialog opens growing out
  // of a point of the canvas (false when the scene has none).
  std::function<void()> b43221CheckRemove;
  std::function<bool(Engine::Vec3 fromWorld)> showSpecialGoldDialog;
  // The achievement tips of the round (AchievementTips::AddAchievementTip), set the same way:
  // a banner with the title and the number reached.
  std::function<void(std::string_view title, int num)> addAchievementTip;

  // ---- start-up and round control ----
  Engine::Task<bool> LoadRes();
  Engine::Task<bool> LoadResAsync_BlockItem();
  void ResetData();
  void RestartGame(bool isRestart);
  void ClearBlocksData();
  void CreateBlocks(const Models::BoardData& blocksData, bool specialGoldSuccess);
  BlockItem* CreateBlockItem(const Models::BlockData& data, bool specialGoldSuccess);
  void RemoveAllBlockItems();
  void CreateBlockBgLightEff();
  const std::array<Engine::Ref<BlockItem>, Models::BoardCells>& GetBlockItems() const { return _itemList; }
  BlockItem* GetBlockItemByPosIndex(int posIndex) const;
  void UpdateScoreUi(bool showEff);
  // Empty hooks of the platform side, called where a banner, an event or the top mask belong.
  void ShowBanner() {}
  void SendEvent() {}
  void CheckShowTopUIMask(bool /*isStart*/) {}

  // ---- the turn ----
  // One settle pass. moveData: the drag, or nothing; previousBlocks: a board to restart the
  // pass from (gold clear) or empty; autoClear false skips the fall and clear test.
  void MoveEnd(std::optional<Models::MoveData> moveData, const std::string& previousBlocks,
               bool specialGoldSuccess, bool autoClear);
  void AddClearType(std::string_view clearType, int combo);
  int GetUnitBlockScore() const { return _unitBlockScore; }
  // Hides the move hint and restarts the idle time.
  void ResetClearTipTime();
  // A gold clear waits for the special-gold dialog: it opens out of the gold block's picture
  // (pos, in the board's coordinates). Without one the turn goes on with a common block.
  void ShowSpecialGoldDialog(Engine::Vec3 pos);
  // The danger frame after every turn: shown from the first settled board of 9 or 10 rows,
  // removed (and the escape counted) at the first one of 8 or fewer.
  void CheckDeadWarning();
  // The move hint after ClearTipTimeMax idle seconds (every frame).
  void CheckClearTip();
  bool IsSpecialGoldEffNoNewBlocks() const { return _specialGoldEffNoNewBlocksTime > 0; }
  // One second of the gold's no-new-rows window.
  void UpdateSpecialGoldNoNewBlocksTime();

  // ---- rows and views ----
  void AddReadyBlockItems();
  void AddBlockItems();
  void UpBlockItemsAnim();
  void DownBlockItemsAnim(const std::vector<Models::FallData>& downList);
  void RemoveBlockItemByIndex(int index, bool showAnim);
  void RemoveBlockItemOtherEff(BlockItem* item);
  // The ready queue's answer to the rules: at least `count` blocks of the special type wait.
  bool ReadyGroupHaveBlockSpecialType(int specialType, int count) const;
  const std::vector<Models::BlockRow>& ReadyBlocksData() const { return _readyBlocksData; }
  // Replaces the queue (the lab's scripted rows, tests) and shows its first row.
  void SetReadyBlocksData(std::vector<Models::BlockRow> rows);

  // ---- read-outs for the lab, the panel and tests ----
  bool IsStarted() const { return _started; }
  int StepScore() const { return _stepScore; }
  int ClearCombo() const { return _clearCombo; }
  int ClearComboSound() const { return _clearComboSound; }
  bool DownBlockItemNull() const { return _downBlockItemNull; }
  float ClearTipTime() const { return _clearTipTime; }
  int SpecialGoldEffNoNewBlocksTime() const { return _specialGoldEffNoNewBlocksTime; }
  bool QuitPending() const { return _quitPending; }
  // The board overflowed and the round left the turn cycle.
  bool RoundOver() const { return _roundOver; }

  // ---- round end and recovery (GamePlayDialogRound.cpp) ----
  // What a reward flow hands back: whether it succeeded and, for the row-clearing second
  // chance, how many rows to clear (SecondChanceHangNum when absent).
  struct RewardResult {
    bool success = false;
    std::optional<int> line;
  };
  // Winds the board and the score back `steps` turns and settles. Nothing without a history;
  // after an overflow, a history that cannot be wound back ends the round instead.
  void Undo(int steps);
  // Nothing (nullopt) counts as a failed result.
  void SecondChanceResult(const std::optional<RewardResult>& result);
  void B421Result(const std::optional<RewardResult>& result);
  void B43221Result(const std::optional<RewardResult>& result);
  void B43221And1HangResult(const std::optional<RewardResult>& result);
  // A rewarded ad's outcome handed over by the ads side (ManagerAd's game sink), by play type:
  // B421 -> B421Result, B43221 -> B43221Result, special gold -> the pass
  // MoveEnd(none, Constant::PreviousBlocks, success, true); any other type is logged and dropped.
  void RewardAdResult(int playType, bool success);
  // clearBlocks nothing: input opens and nothing else happens.
  void ClearPropBlocks(const std::optional<std::vector<int>>& clearBlocks, const std::vector<Models::BlockData>& newBlocks);
  // Turns an expired gold block into a common one (false at every turn end, true when its
  // count-down runs out).
  void SpecialGoldEffCountDownEnd(bool isCountDownEnd);
  void ShowSecondChanceDialog();
  void ShowGameOverEff();
  void ShowGameOverDialog(bool showAd);
  void ReallyShowGameOverDialog();
  void ShowSettingsDialog();
  // The records page (best score, rounds, level, combo, lines, frozen blocks, play time).
  static constexpr const char* RecordsPageName = "RecordsPage";
  void ShowRecordsPage();
  // Switches the colour marks (a player's setting) and shows or hides them at once on every
  // block, the ready row and the hint ghost.
  void SetColourMarks(bool on);
  void RefreshColourMarks();
  void ShowRateDialog() {}
  BlockItem* B421BlockItem() const;

 protected:
  void Awake() override;
  Engine::Task<> StartAsync() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  // What one settle pass hands to its clear step.
  struct PassContext {
    bool canClear = false;
    std::vector<int> clearHang;
    std::vector<Models::BlockData> clearSpecialBlocks;
    std::string previousBlocks;
    bool specialGoldSuccess = false;
  };
  // What the special blocks of a clear add to it.
  struct SpecialClear {
    std::vector<int> edgeBlocks;
    std::vector<int> splitBlocks;
    std::vector<Models::BlockData> newBlocks;
    std::vector<std::pair<int, std::vector<std::array<int, 2>>>> bronzeMap;
    Engine::Ref<BlockItem> goldItem;
    bool haveGold = false;
    std::vector<int> goldColorBlocks;
    std::vector<int> goldSplitClear;
    std::vector<Models::BlockData> goldSplitNew;
    std::optional<std::vector<std::vector<int>>> goldSplitInfo;
    int goldPosIndex = -1;
  };

  void ResetDataRestored(const Models::BoardData& saved);
  void ResetDataNew();
  void StartAnimEnded();
  void RebuildViewsAndSettle();
  void RebuildViews();
  // Stops whatever moves the view (a clear's effects on a view that kept a layer of ice, a
  // shake that outlived its turn) and stands it on its cell again, at scale 1.
  void SettleSurvivor(BlockItem* item);
  void PlaceView(BlockItem* item) const;
  // Escape: the platform SDK confirms first; confirming quits at the next save point.
  void AskToQuit();
  void ScheduleQuit();

  void ClearStep(std::shared_ptr<PassContext> ctx);
  void ScoringStep(std::shared_ptr<PassContext> ctx, std::shared_ptr<SpecialClear> sp);
  void SettledBoard(bool autoClear);
  void EndOfTurn();
  void CloseTurn();
  // The combo tips of a scoring step: "COMBO TIMES" at combos 2, 4 and 7, once each a round.
  void CheckComboTips();
  void AddAchievementTip(std::string_view title, int num);
  // Returns the wait until scoring, or nullopt when the pass was taken over (gold replay).
  std::optional<float> PrepareSpecialBlocks(const std::shared_ptr<PassContext>& ctx, SpecialClear& sp);
  // Variant "3": the pieces of bronze splits take the place of the split blocks' views
  // shortly before scoring.
  void ReplaceBronzeViews(const SpecialClear& sp);
  // In the scoring step: bronze pieces (the other variants) and gold split pieces.
  void ReplaceSplitViews(const SpecialClear& sp);
  void ScoreSpecialLists(const SpecialClear& sp, int& score, int& iceCount);
  void RunSpecialEffects(const std::shared_ptr<PassContext>& ctx, const std::shared_ptr<SpecialClear>& sp);
  // Start of a turn's durable changes: from here until the save point nothing it writes
  // reaches the disk, so a kill resumes at the last completed turn.
  void BeginTurnWrites();
  void EndTurnWrites();
  // The board and the rows waiting to rise, as one save: a restart resumes both.
  void SaveRound();

  std::vector<Models::BlockRow> _readyBlocksData;
  std::array<Engine::Ref<BlockItem>, Models::BoardCells> _itemList{};
  bool _userMove = false;
  int _userMoveLevel = 100;
  int _unitBlockScore = 1;
  int _clearCombo = -1;
  int _clearComboSound = -1;
  int _spComboNum = 0;
  bool _firstTimeSlide = false;
  bool _firstTimeRemove = false;
  bool _isRestart = false;
  bool _downBlockItemNull = false;
  float _clearTipTime = 0.0f;
  std::unique_ptr<Other::ObjectPool> _blockItemsPool;
  Engine::Ref<BlockItem> _movedBlockItem;
  Engine::Ref<BlockItem> _b421BlockItem;
  int _stepScore = 0;
  Engine::Ref<BlockItem> _specialGoldItem;
  int _specialGoldEffNoNewBlocksTime = 0;
  Engine::Ease _easeEff = Engine::Ease::OutSine;

  bool _started = false;
  bool _roundOver = false;
  bool _turnWritesHeld = false;
  bool _quitPending = false;

  // ---- effects (GamePlayDialogEffects.cpp) ----
  // The effect controller on this object; null (logged once) when the scene has none, and the
  // caller then does nothing.
  EffectController* Effects();
  // Each view of the cleared rows gets the clear flash.
  void FlashClearedRows(const std::vector<int>& rows, float opacity);
  // A view leaving in a clear: its burst, or the ice breaking when the block keeps a layer.
  void ShowViewCleared(BlockItem* item);
  bool _noEffectsLogged = false;
  bool _deadWarningShown = false;
  int _startAnimRound = 0;  // the new round whose intro animation runs; 0 for none

  // ---- round end and recovery (GamePlayDialogRound.cpp) ----
  // The prop offers of a newly dangerous board.
  void OfferProps();
  // Clears the second chance's rows (no points), then runs next.
  void ClearSecondChanceRows(std::optional<int> line, std::function<void()> next);
  // A prop result that found nothing to act on: the mask goes and input reopens through a
  // settle pass.
  void PropActedOnNothing(const char* prop, const char* why);
  void FreezeReadyRow(int notAddBlockStep);
  // Runs after seconds of unscaled time, only while this screen lives.
  void AfterUnscaled(float seconds, std::function<void()> step);
  void BreakB43221Block(int index, int length, bool last, int k, const Models::BoardData& newBlocks);
  void RunPendingGoldExpiry();
  bool _goldExpiryWaitsForDrag = false;
  int _gameOverSerial = 0;
};

}  // namespace UI
