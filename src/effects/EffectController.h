#pragma once
// Every visual effect of the game screen, on the object "GamePlayDialog" next to the game
// screen. Effects never hold the turn up: each operation returns at once and animates with
// timed calls (on this component) and tweens; only ShowStartAnim and
// ShowSecondChanceClearHangEff report back, exactly once per call.
//
// Templates are registered template names (EffectTemplates.h); layout variant "3" takes most
// of them from MaterPool, the others from the fields below. A pool whose template is missing
// (variants "1" and "2" have no combo or score banner) makes its effect a no-op at once, with
// one log line per pool. Sprite arrays are indexed only after a range check: a colour, length
// or digit out of range skips the effect with a log line.
//
// Files: EffectController.cpp (start-up, loaders, pools, resources), EffectControllerClear.cpp
// (clear bursts, combo and score banners, hint, wind, danger frame, shakes, grey covers,
// guide hand), EffectControllerSpecial.cpp (skins, ice, stone, special clears, ready strip
// ice, row band, tips), EffectControllerProps.cpp (the B421 marker, the dimming mask and the
// block highlight while a prop acts), EffectControllerRound.cpp (start animation, level-up,
// new best, board frame and level-bar flashes).
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "board/Blocks.h"
#include "board/Constant.h"
#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/res/Material.h"
#include "services/ObjectPool.h"

namespace UI {

class BlockView;

class EffectController : public Engine::Component {
 public:
  using Sprites = std::vector<Engine::SpritePtr>;
  using Callback = std::function<void()>;

  // ---- set on the component (by the scene builder, EffectSetup) ----
  Engine::Ref<Engine::GameObject> effGroup;
  // Special-block templates and images.
  std::string specialEffBronze = "SpecialEffBronze";
  Sprites specialEffBronzeSpriteFrames;
  std::string specialEffGold = "SpecialEffGold";
  Sprites specialEffGoldSpriteFrames;
  std::string specialEffStone = "SpecialEffStone";
  Sprites specialEffStoneSpriteFrames;
  std::vector<std::string> toStoneEff = {"ToStone1", "ToStone2"};
  std::string clearSpecialEffBronze = "ClearSpecialEffBronze";
  std::string clearSpecialEffGold = "ClearSpecialEffGold";
  std::string clearSpecialEffGold2;
  std::string clearSpecialEffShanBao = "ClearSpecialEffShanBao";
  std::string specialEff = "SpecialEff";
  Sprites specialEffFrame;
  std::string clearSpecialEff = "ClearSpecialEff";
  std::string clearSpecialEdgeEff = "ClearSpecialEdgeEff";
  // Board state.
  std::string deadWarningEff = "DeadWarning";
  std::string blockItemGrayEff = "BlockItemGrayEff";
  std::string clearHangLightEff = "ClearHangLightEff";
  // Combo and score (used by scenes with a version other than "1", "2" and "3").
  std::string comboEff;
  Sprites comboEffFrame, comboEffFrame1, comboEffFrame3;
  std::string scoreEff;
  Sprites scoreEffSpriteFrames;
  std::string scoreIceEff;
  // Hints.
  std::string guideEff = "GuideEff";
  std::string clearTipEff = "ClearTipEff";
  Engine::Ref<Engine::GameObject> clearTipEff2;
  Sprites clearTipEffFrame;
  // Ice.
  std::string iceEff = "IceEff";
  Sprites iceEffFrame;
  // Level-up.
  std::string levelUpEffTemplate = "LevelUpEff";
  std::string levelUpEff1Template;
  Sprites levelUpEffNumFrames;
  // Clear bursts: the template and its textures (arrays indexed by block colour; "Big" and
  // "Little" have entry 0 for special blocks, the others start at colour 1).
  std::string clearBlockEff = "ClearBlockEff";
  Sprites clearBlockEffSpriteFramesBig, clearBlockEffSpriteFramesLittle;
  Engine::SpritePtr clearBlockEffIceBig, clearBlockEffIceLittle, clearBlockEffStoneBig, clearBlockEffStoneLittle;
  Sprites clearBlockEffSpriteFramesYuan, clearBlockEffSpriteFramesShu, clearBlockEffSpriteFramesStar,
      clearBlockEffSpriteFramesFour;
  // Screen parts.
  std::string newBestEff = "NewBestEff";
  Engine::Ref<Engine::GameObject> topUI;
  // The game screen's sky (GamePlayDialog.bgGroup, with its BgGroupEff): the level-up extras
  // give it the new level's look.
  Engine::Ref<Engine::GameObject> bgGroup;
  Engine::Ref<Engine::GameObject> blockGroupBg;
  Engine::Ref<Engine::GameObject> readyGroup;
  Engine::Ref<Engine::GameObject> boardEff;
  std::string boardEffItem;
  // Other templates.
  std::string windEff = "WindEff";
  std::string toIceEff = "ToIceEff";
  std::string b421Eff = "B421";
  // The marker's picture: entry 0 on a special block, else the block's colour (1..5).
  Sprites b421EffImgs;
  std::string readyBgIceEff = "ReadyBgIceEff";
  std::string blackMaskEff = "BlackMaskEff";
  std::string iceTipEff = "IceTip";
  std::string readyBgIceStartEff = "ReadyBgIceEff";
  std::string readyBgIceClearEff = "ReadyBgIceEff";
  std::string readyBgCountDownEff = "ReadyBgCountDownEff";
  std::string readyBgIceGenSuiEff = "ReadyBgIceGenSuiEff";
  std::string specialEffGoldCountDown = "SpecialEffGoldCountDown";
  // The countdown's digits 0..9.
  Sprites specialEffGoldCountDownNums;
  std::string boardFrameEff = "BoardFrameEff";
  Engine::Ref<Engine::GameObject> clearToLevelEffEnd;
  Engine::Ref<Engine::GameObject> levelTextEff;
  Engine::Ref<Engine::GameObject> textLevel;
  // How block views are found by cell and whether a gold effect holds new rows back; the
  // scene wires both to the game screen. Unset, no view is found and rows are not held.
  std::function<BlockView*(int posIndex)> blockItemByPosIndex;
  std::function<int()> specialGoldEffNoNewBlocksTime;
  // What the prop marker and the gold countdown ask of the game screen (the scene wires them
  // to GamePlayDialog::ResetClearTipTime and SpecialGoldEffCountDownEnd); unset, nothing.
  std::function<void()> resetClearTipTime;
  std::function<void(bool isCountDownEnd)> specialGoldEffCountDownEnd;

  // ---- start-up and loading ----
  // Each loader builds its pool once (later calls are free) and answers yes at once.
  bool LoadResAsync_comboEffPool();
  bool LoadResAsync_scoreEffPool();
  bool LoadResAsync_boardEffItemPool();
  bool LoadResAsync_effBronze();
  bool LoadResAsync_effGold();
  bool LoadResAsync_iceEff();
  // The special-block resources switched on for this round (the game screen's start).
  void LoadResAsync_AfterLoadScene();
  // The mascot's resources: there are none.
  void LoadResAsync_manRes() {}

  // ---- round framing ----
  void ShowStartAnim(Callback act);
  void ShowLevelUpEff(int level);
  void ShowNewBestEff();
  void ShowClearToLevelEff(int hangNum);

  // ---- clear, combo and score ----
  void ShowClearBlockEff(BlockView* item, bool showScoreEff);
  void ShowClearIceEff(BlockView* item);
  void ShowComboEff(int comboNum);
  void ShowScoreEff(int score, int iceBlockNum);
  void ShowClearTip(BlockView* item, const Models::MoveData& tipData);
  void HideClearTip();
  // The hint ghost's colour mark again, after the colour marks were switched.
  void RefreshClearTipMark();
  bool IsShowingClearTip() const;
  void ShowWindEff();
  void ShowDeadWarning();
  void RemoveDeadWarning();
  bool IsShowingDeadWarning() const;
  void ShowShakeEff();
  void ShowBlockShakeEff(BlockView* item);
  void ShowBlockItemShakeEff(Engine::GameObject* gObj);
  void ShowBlockItemGrayEff(BlockView* item);
  void RemoveBlockItemGrayEff(BlockView* item);
  void ShowGuideStepEff();
  void RemoveGuideStepEff(bool destroy);
  void ShowManEffByName(std::string_view /*animName*/) {}

  // ---- special blocks ----
  void AddSpecialEff(BlockView* item, int specialType, bool specialGoldSuccess);
  void RemoveSpecialEff(BlockView* item);
  void AddSpecialEffStone(BlockView* item);
  void RemoveSpecialEffGoldCountDown(BlockView* item);
  bool IsSpecialEffGoldCountDowning(BlockView* item) const;
  void ShowSpecialGoldOtherEff(BlockView* item, std::string_view otherEffType);
  void AddIceEff(BlockView* item, bool showAnim);
  void RemoveIceEff(BlockView* item);
  void ShowClearSpecialEdgeEff(BlockView* item, float delayTime, float opacity, float fadeTime);
  void ShowClearSpecialEff(BlockView* item);
  void ShowClearSpecialEffBronze(int bronzePosIndex, const std::vector<std::array<int, 2>>& splitInfo);
  void ShowClearSpecialEffGold(int goldPosIndex, const std::vector<int>& edgeBlocks);
  void ShowClearSpecialEffGoldSplit(int goldPosIndex, const std::vector<std::vector<int>>& edgeToNew);
  void ShowClearSpecialEffGoldOnly(BlockView* goldItem);
  void RemoveClearSpecialEffGoldFaDianEff();
  // callback runs exactly once, when the rows are to be removed (at once when there is
  // nothing to show).
  void ShowSecondChanceClearHangEff(Callback callback, int hang, int lines);
  void ShowIceTipEff(BlockView* item);
  void ShowStoneTipEff(BlockView* item);
  void AddReadyBgIceEff(Engine::GameObject* readyBg, bool showAnim);
  void RemoveReadyBgIceEff(Engine::GameObject* readyBg, bool showAnim);
  void AddReadyIceEff();
  void RemoveReadyIceEff();
  void ShowReadyCountDownEff(int num);
  void AddB421Eff(BlockView* item);
  void RemoveB421Eff();
  bool IsB421EffShowing() const;
  void AddBlackMaskEff();
  void RemoveBlackMaskEff();
  void AddHighLightEff(BlockView* item);
  void RemoveHighLightEff(BlockView* item);

  // ---- read-outs for tests and tools ----
  Other::ObjectPool* ClearBlockEffPool() const { return _clearBlockEffPool.get(); }
  Other::ObjectPool* ComboEffPool() const { return _comboEffPool.get(); }
  Other::ObjectPool* ScoreEffPool() const { return _scoreEffPool.get(); }
  Other::ObjectPool* BoardEffItemPool() const { return _boardEffItemPool.get(); }
  Other::ObjectPool* IceEffPool() const { return _iceEffPool.get(); }
  int PendingStartAnims() const { return static_cast<int>(_startAnims.size()); }

  // The centre of a block view's picture, in the coordinates of the block's parent.
  static Engine::Vec3 BlockCentre(const BlockView* item);
  // One board cell in the effect layer's units.
  static float CellWidth() { return static_cast<float>(Models::Constant::BlockWidth); }
  static float CellHeight() { return static_cast<float>(Models::Constant::BlockHeight); }
  // The danger frame spans the cells and this much on every side; its art puts the red rim
  // 12 units outside the cells, in the board panel's margin.
  static constexpr float DeadWarningMargin = 44.0f;
  // The frame's art keeps its rim and glow this far inside its edges (its slice border).
  static constexpr float DeadWarningSlice = 70.0f;
  // Aims a copy of the gold lightning ("ClearSpecialEffGoldLine") from one point to another
  // of its parent: the bolt ("lineEff") reaches exactly from `from` to `to`.
  static void AimGoldLine(Engine::GameObject* line, Engine::Vec3 from, Engine::Vec3 to);
  // Dresses a copy of "ClearBlockEff" for a block of that colour (1..5; 0 special) and plays
  // it; false (logged) for a colour without pictures.
  bool PlayClearBurst(Engine::GameObject* burst, int color);

 protected:
  void Start() override;

 private:
  using PoolPtr = std::unique_ptr<Other::ObjectPool>;

  // A pool ready to hand out copies, or null: not created (its loader found nothing to load)
  // or without a template; the first time each pool is refused it is logged.
  Other::ObjectPool* Ready(const PoolPtr& pool, std::string_view what);
  Other::ObjectPool* ClearBurstPool();
  struct BurstLook;
  void SpawnBursts(int n, Engine::Vec3 p, const BurstLook& look, float lifetime);
  BurstLook BurstLookFor(int color, int special) const;
  static void DressBurst(Engine::GameObject* burst, const BurstLook& look);
  static PoolPtr MakePool(std::string_view templateName, int count);
  // The sprite at index, or null with one log line naming the effect.
  static Engine::SpritePtr SpriteAt(const Sprites& sprites, int index, std::string_view what);
  static Sprites LoadSprites(const std::string& prefix, int from, int to, const std::string& suffix = "");
  // A copy of a registered template under parent; null (logged by the engine) when missing.
  Engine::GameObject* Copy(std::string_view templateName, Engine::GameObject* parent);
  // Places an effect over the block's picture: same rectangle, rotation 0, scale 1.
  static void PlaceOnImg(Engine::GameObject* eff, const BlockView* item);
  static Engine::GameObject* FindOn(const BlockView* item, std::string_view childName);
  static bool IsAlive(const Engine::GameObject* go) { return go && !go->IsDestroying(); }
  // Puts the copy back after seconds of game time, unless it was destroyed meanwhile.
  void PutLater(Other::ObjectPool* pool, Engine::GameObject* obj, float seconds);
  void Later(Callback step, float seconds);
  void PlayBurst(Engine::GameObject* burst, const BlockView* item, bool ice);
  void FlashBoardFrame();
  void FinishStartAnim(int id);
  BlockView* ItemAt(int posIndex) const;
  // The point of the ready strip where its ice and numbers sit.
  Engine::Vec3 ReadyAnchor() const;

  PoolPtr _clearSpecialEffBronzeLinePool, _clearSpecialEffBronzePool, _clearSpecialEdgeEffPool, _clearSpecialEffPool,
      _specialEffPool, _specialEffBronzePool, _specialEffGoldPool, _specialEffStonePool, _clearSpecialEffShanBaoPool,
      _iceEffPool, _blockItemGrayEffPool, _comboEffPool, _scoreEffPool, _scoreIceEffPool, _clearBlockEffPool,
      _boardEffItemPool, _windEffPool, _toIceEffPool, _readyBgCountDownEffPool, _clearToLevelEffPool,
      _levelToClearEffPool, _blockScoreEffPool, _blockScoreEff1Pool;
  std::array<PoolPtr, 4> _toIceEffPoolArr;
  std::string _clearSpecialEffBronzeLine, _clearSpecialEffGoldLineEff;
  std::vector<Engine::MaterialPtr> _specialEffGoldMaterials;
  Sprites _clearIceEffSpriteFrames;
  // Entry 0 for special blocks, then one per colour; all at 100/255 opacity.
  std::array<Engine::Color, 6> _clearBlockEffColors{
      Engine::Color::FromBytes(255, 255, 255, 100), Engine::Color::FromBytes(59, 75, 255, 100),
      Engine::Color::FromBytes(145, 252, 131, 100), Engine::Color::FromBytes(216, 61, 255, 100),
      Engine::Color::FromBytes(253, 49, 49, 100),   Engine::Color::FromBytes(255, 206, 78, 100)};

  Engine::Ref<Engine::GameObject> _levelUpEff, _deadWarningEff, _clearTipEff, _guideEff, _newBestEff, _b421Eff,
      _readyBgIceEff, _blackMaskEff, _boardFrameEff;
  Engine::Ref<Engine::GameObject> _clearTipItem;
  std::vector<Engine::Ref<Engine::GameObject>> _fadianEffList, _xianEffList;

  // Each running start animation with its own completion and tiles, so every caller is
  // answered once even when a second round starts before the first animation ended.
  struct StartAnim {
    int id = 0;
    Callback act;
    std::vector<Engine::Ref<Engine::GameObject>> tiles;
  };
  std::vector<StartAnim> _startAnims;
  int _nextStartAnimId = 1;
  std::optional<std::pair<float, float>> _startRestY;  // topUI, readyGroup
  std::vector<Engine::Ref<Engine::GameObject>> _boardEffItemArr;
  std::set<std::string, std::less<>> _refusedPools;
  bool _iceTexturesLoaded = false;
  std::uint32_t _praiseSeed = 1;
};

}  // namespace UI
