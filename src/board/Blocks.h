#pragma once
// The one board of the game and every rule that works on it. A static class: its state lives
// in one struct (Blocks::State) whose defaults are the first-use values, so ResetState() puts
// the whole class back to a fresh start.
//
// The board is 8 columns (lie) by 10 rows (hang); a cell is posIndex = hang * 8 + lie, row 0
// at the bottom. _blocksData holds each block's record (six ints by Key, BlockData.h) at its
// leftmost cell only, and shares that record with the block's view on the screen, so moving
// the model moves what the view shows; _blocksMap (1 = covered) is derived, rebuilt by
// UpdateMap after every change, never edited on its own. The rules know nothing of the
// screen: a turn calls MoveBlock, DownBlocks, ClearBlocks, the special-block and prop
// transforms, UpBlocks and AddBlocks (a row rises) in turn, and animates the move and fall
// records they return; the one thing the rules ask of the screen (the rows waiting to rise)
// comes through the query it registers. Every random choice goes through Tools
// (GetNumFromRange; the row shuffle has its own seeded generator), so one seed replays a
// round. The hint solver (BlocksTip) works on a plain copy and never touches this board.
//
// Two halves below: the board model (queries, moves, scoring, ice, special blocks, props;
// Blocks.cpp, BlocksScore, BlocksIce, BlocksSpecial, BlocksStone, BlocksProp) and the data
// that feeds it (tables, row generation, hint, guide rows; BlocksTables, BlocksGenerate,
// BlocksTip, BlocksGuide).
#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BlockData.h"
#include "board/HangNumByScore.h"
#include "board/LengthRate.h"
#include "board/Level.h"
#include "board/SP.h"
#include "board/SPC.h"
#include "board/UnitScore.h"

namespace Models {

class BlocksTip;
class BlocksTest;

// Board-local position of a cell, in UI units.
struct Vec3 {
  float x = 0, y = 0, z = 0;
};

// [columns moved (+ right), rows moved (+ up), posIndex before the move]
using MoveData = std::array<int, 3>;
// [-rows fallen, posIndex before the fall]
using FallData = std::array<int, 2>;
// The records of one generated row, all lying in row 0.
using BlockRow = std::vector<BlockData>;
// Indexed by posIndex; a block's record sits only at its leftmost cell.
using BoardData = std::array<BlockData, BoardCells>;
using BoardMap = std::array<int, BoardCells>;

class Blocks {
 public:
  // Slots of a block record.
  enum class Key : int { Length = 0, Color = 1, Pos = 2, Special = 3, Ice = 4, Prop = 5 };
  static constexpr int KeyCount = 6;
  static_assert(KeyCount == std::tuple_size_v<BlockRecord>);

  enum class Color : int { Blue = 1, Green = 2, Pink = 3, Red = 4, Yellow = 5 };

  // Values of the Special slot.
  static constexpr int SpecialNone = 0;
  static constexpr int SpecialRainbow = 1;
  static constexpr int SpecialBronze = 2;
  static constexpr int SpecialGold = 3;
  static constexpr int SpecialStone = 4;
  // Values of the Ice slot: a frozen block survives one clear and is thawed by it.
  static constexpr int IceNone = 0;
  static constexpr int IceThawed = 1;
  static constexpr int IceFrozen = 2;
  // The values each slot may take; a stored board is checked against them.
  static constexpr int MaxLength = 4;  // Length 0 is an empty record
  static constexpr int ColorFirst = static_cast<int>(Color::Blue);
  static constexpr int ColorLast = static_cast<int>(Color::Yellow);
  static constexpr int SpecialLast = SpecialStone;
  static constexpr int IceLast = IceFrozen;

  // Answers whether the rows waiting to rise hold at least `count` blocks of a special type.
  using ReadyGroupQuery = std::function<bool(int specialType, int count)>;

  struct State {
    int CurLevel = 1;
    BoardData _blocksData{};  // all missing until the first ResetData
    BoardMap _blocksMap{};
    int _difficulty = 0;
    int _blockSpecialHangCount = 0;
    // Missing (nullopt) until ResetData gives it three missing rows.
    std::optional<std::array<std::optional<std::array<int, 2>>, 3>> _iceRandomRate;
    int _iceStep = 0;
    std::optional<std::vector<std::vector<BlockRecord>>> _guideBlocks;
    std::optional<LengthRate> _lengthRate;
    std::optional<LengthRateItem> _curLengthRate;
    std::optional<Level> _levelData;
    std::optional<HangNumByScore> _hangNumByScore;
    std::optional<UnitScore> _unitScore;
    std::optional<SP> _sp;
    std::optional<SPC> _spc;
    bool _spcCumulative = false;  // the SPC weights have been turned into cumulative percentages
    std::shared_ptr<BlocksTip> _blocksTip;
    int _specialBronzeRangeStart = 50;
    int _specialBronzeRangeEnd = 100;
    int _specialBronzeInterval = 100;
    int _specialGoldRangeStart = 100;
    int _specialGoldRangeEnd = 150;
    int _specialGoldInterval = 200;
    std::optional<std::array<int, 3>> _specialGoldEffRandomRate;
    bool _parsedSpecialBlockRandomString = false;
    std::shared_ptr<BlocksTest> _blocksTest;
    int _curStoneHang = 0;
    int _loadNum = 0;
    ReadyGroupQuery _readyGroupQuery;  // registered by the game screen at start
    std::deque<std::vector<BlockRecord>> _queuedRows;  // handed out before any other row
  };

  static State& GetState() { return _state; }
  static void ResetState();

  // ===================================================================================
  // Board model, scoring, ice, special blocks, props
  // ===================================================================================

  // --- queries (false outside 0..79) ---
  static bool IsEmpty(int index);
  static bool HaveBlock(int posIndex);
  static bool HaveSpecial(int posIndex);
  static bool HaveIce(int posIndex);
  static bool IsIce(int posIndex);
  static BlockData GetBlockDataByIndex(int index);  // nullptr unless a block starts there
  static BoardData& GetBlocksData();
  static const BoardMap& GetBlocksMap();
  static int GetHangByPos(int posIndex);
  static int GetLieByPos(int posIndex);
  static int GetHangNum();
  static bool IsDangerous();
  static std::array<int, 2> GetEdgeIndex(const BlockRecord& blockData);
  static Vec3 GetLocalPosByPosIndex(int posIndex);

  // --- mutations ---
  static void SetBlocksData(const BoardData& data);
  static void SetBlockDataByIndex(int index, BlockData data);
  static void ClearBlockDataByIndex(int index);
  static void UpdateMap();
  static void MoveBlock(const MoveData& moveData);
  static std::vector<FallData> DownBlocks();
  static void UpBlocks();
  static void AddBlocks(const BlockRow& blocks);
  static bool ClearBlocks(std::vector<int>& clearHang, std::vector<BlockData>& clearSpecialBlocks);
  static void ResetData();
  static void SaveBlocksData();
  static std::string DrawMap();

  // The game screen registers its ready-row query here; without one the answer is "none".
  static void SetReadyGroupQuery(ReadyGroupQuery query);
  static bool ReadyGroupHaveBlockSpecialType(int specialType, int count);

  // --- scoring and levels ---
  static int CurLevel() { return _state.CurLevel; }
  static void SetCurLevel(int level) { _state.CurLevel = level; }
  static int GetUnitBlockScoreByCurScore(int score);
  static int GetSpecialScoreTimesBySpecialType(int specialType);
  static int UpdateLevelByScore(int score);
  // The level a score reaches, leaving the current level alone (1 before the tables load).
  static int LevelOfScore(int score);
  static int GetLevelScoreByLevel(int lvl);
  static int GetCurLevelScore();
  static int GetNextLevelScore();
  // Score arithmetic of a clear. Products of cells, unit score, special factor and powers of
  // two can pass 2^31 on long combos; these compute in 64 bits and saturate at INT_MAX.
  static int ClearPoints(int length, int unitScore, int specialTimes, int doublings);
  static int DoubleScore(int score, int doublings);
  static int AddScore(int a, int b);

  // --- ice ---
  static std::optional<std::vector<int>> GetIceBlocks();
  static void SetIceRandomRate(const LevelItem& levelData);
  static int GetCurIceCount();

  // --- gold, bronze, stone ---
  static std::vector<int> GetSpecialEdgeBlocks(const BlockRecord& specialData);
  static std::vector<int> ClearSpecialEdgeBlocks(const BlockRecord& specialData);
  static std::vector<int> SplitSpecialEdgeBlocks(const BlockRecord& specialData, std::vector<BlockData>& newBlocks,
                                                 std::vector<std::array<int, 2>>& edgeToNew);
  static int GetSpecialGoldEffType();
  static int ChangeGoldToCommon();
  static std::optional<std::vector<int>> GetStoneBlocks();
  static bool BlockHaveStone();
  static BoardData& CheckSpecialBlockSwitch();
  // One record's special type and ice, cleared where their switch is off (the board's check
  // above, also used on stored rows that were drawn under other switches).
  static void CheckSpecialBlockSwitch(BlockRecord& record);

  // --- prop transforms ---
  static int GetB421Block();
  static std::optional<std::array<BlockData, 4>> ChangeB421(int posIndex);
  static void ChangeB43221(std::array<bool, BoardCells>& delBlocks, BoardData& newBlocks);
  static void SplitB421(std::vector<int>& clearBlocks, std::vector<BlockData>& newBlocks,
                        std::vector<std::vector<int>>& edgeToNew);
  static std::optional<std::vector<int>> ClearColorBlocks();

  // ===================================================================================
  // Tables, rows, hint, guide
  // ===================================================================================

  // --- tables ---
  // Builds every table, the hint solver and an empty board. All steps are synchronous, so
  // the load completes before it returns; always true.
  static bool InitData();
  static bool UpdateLevelData(int level);                   // the argument has no effect
  static bool UpdateSpecialProtect(int specialProtectLevel);  // the argument has no effect
  static bool UpdateDifficulty(int difficulty);             // the same table for every difficulty
  static void ParseLengthRate();

  // --- row generation ---
  static BlockRow GetNextBlocksData();
  // Rows GetNextBlocksData hands out first, in order, each as fresh records (the board lab
  // reproduces a designer's rows this way); drawn rows follow once they are used up.
  static void QueueNextRows(std::vector<std::vector<BlockRecord>> rows);
  static std::size_t QueuedRowsLeft() { return _state._queuedRows.size(); }
  // A row that clears as soon as it rises: its gap sits under a block of row 0.
  static BlockRow GetNextBlocksDataCanClear();
  static int GetRandomLength();
  static void UpdateLengthRate(int slideNumber);
  static int GetMaxHangNumByScore(int score);
  // 0, or the block count to record for a bronze or gold placement made now.
  static int ShouldSpecial(int rangeStart, int rangeEnd, int intervalNum, int curTotalCount, int lastNum);
  static bool BlocksHaveSpecialGold();
  // 0, or how many clearable rows the protection hands out.
  static int CheckSpecialProtect();
  static bool IsTesting();
  static std::shared_ptr<BlocksTest> GetBlocksTest();
  // Test mode is for tests and tools; normal play never sets it.
  static void SetBlocksTest(std::shared_ptr<BlocksTest> blocksTest);

  // --- clear hint ---
  static std::optional<MoveData> GetClearTip();
  // -1 when no gold block is on the board or queued; else the gold's posIndex when the move
  // clears it, -1 otherwise.
  static int CheckGoldWillClear(const MoveData& moveData);

  // --- guide rows ---
  static void GenerateGuideBlocks();

 private:
  static State _state;  // defined in Blocks.cpp
};

// Index a record by its Key: record[+Blocks::Key::Length].
constexpr std::size_t operator+(Blocks::Key key) { return static_cast<std::size_t>(key); }

}  // namespace Models
