// The built-in tables and the load sequence of the board model.
#include <initializer_list>

#include "board/Blocks.h"
#include "board/BlocksTip.h"
#include "board/Constant.h"
#include "util/Tools.h"

namespace Models {

namespace {

// Holds one entry per level, with both score columns rising from row to row.
Level BuildLevel() {
  // level, score, score_ice, ice_1, ice_2, ice_3, hang_num, delta_step, max_ice_num, level_reward
  struct Row {
    int level, score, scoreIce, ice1, ice2, ice3, hangNum, deltaStep, maxIceNum;
    const char* reward;
  };
  // The values are matched to Row by position, so a new column has to be added to the struct, to
  // each row and to the copying loop together.
  static constexpr Row rows[] = {
      {1, 0, 0, 0, 0, 0, 0, 0, 0, "0"},
      {2, 200, 80, 0, 0, 0, 0, 0, 0, "1"},
      {3, 1200, 500, 0, 0, 0, 0, 0, 0, "12"},
      {4, 6000, 1000, 0, 0, 0, 0, 0, 0, "12g"},
      {5, 18000, 2000, 0, 0, 0, 0, 0, 0, "123"},
      {6, 30000, 4000, 100, 0, 0, 1, 8, 1, "123g"},
      {7, 42000, 6000, 100, 0, 0, 2, 8, 2, "123g"},
      {8, 58000, 8000, 100, 0, 0, 3, 7, 2, "23"},
      {9, 78000, 10000, 100, 50, 0, 4, 6, 3, "23g"},
      {10, 100000, 15000, 100, 50, 50, 4, 5, 3, "23g"},
      {11, 130000, 20000, 100, 100, 50, 4, 5, 4, "3g"},
      {12, 180000, 50000, 100, 100, 100, 5, 4, 4, "3g"},
      {13, 260000, 80000, 50, 100, 100, 5, 4, 5, "3g"},
      {14, 400000, 120000, 50, 100, 100, 5, 4, 5, "3g"},
      {15, 600000, 200000, 50, 100, 100, 5, 4, 5, "3g"},
      {16, 800000, 300000, 50, 100, 100, 5, 4, 5, "3g"},
      {17, 1000000, 500000, 50, 100, 100, 5, 4, 5, "3g"},
      {18, 1200000, 800000, 50, 100, 100, 5, 4, 5, "3g"},
      {19, 1400000, 1100000, 50, 100, 100, 5, 4, 5, "3g"},
      {20, 1600000, 1500000, 50, 100, 100, 5, 4, 5, "3g"},
  };
  Level table;
  for (const Row& r : rows) {
    LevelItem item;
    item.level = r.level;
    item.score = r.score;
    item.level_reward = r.reward;
    item.score_ice = r.scoreIce;
    item.ice_1 = r.ice1;
    item.ice_2 = r.ice2;
    item.ice_3 = r.ice3;
    item.hang_num = r.hangNum;
    item.delta_step = r.deltaStep;
    item.max_ice_num = r.maxIceNum;
    table.data.push_back(item);
  }
  return table;
}

// Weights as built; ParseLengthRate turns them into cumulative percentages.
LengthRate BuildLengthRate() {
  // The last four numbers of a row are relative weights and need not add up to 100: the first row
  // sums to 420 and the last to 800.
  LengthRate table;
  table.data = {
      {1, 0, 100, 120, 100, 100},    {4, 10, 100, 120, 120, 120},  {6, 25, 100, 120, 100, 100},
      {7, 40, 150, 150, 100, 100},   {8, 45, 100, 120, 150, 150},  {9, 65, 100, 120, 170, 170},
      {10, 85, 150, 150, 100, 100},  {11, 90, 100, 120, 150, 150}, {12, 130, 100, 120, 170, 170},
      {13, 150, 150, 150, 100, 100}, {14, 160, 150, 150, 250, 250},
  };
  return table;
}

HangNumByScore BuildHangNumByScore() {
  HangNumByScore table;
  table.data = {{1, 0, 2}, {2, 80, 3}, {3, 500, 4}, {4, 1000, 5}, {5, 2000, 6}};
  return table;
}

UnitScore BuildUnitScore() {
  UnitScore table;
  table.data = {{1, 0, 1}, {2, 80, 4}, {3, 500, 9}, {4, 1000, 16}, {5, 2000, 25}, {6, 5000, 36}};
  return table;
}

SPC BuildSPC() {
  SPC table;
  table.data = {{1, 1, 100, 100}, {2, 2, 20, 5}};
  return table;
}

// Spreads each compact row over the five numbered groups of fields in SPItem. Each row's bestMin
// repeats the bestMax before it, so the score ranges join without a gap.
SP BuildSP() {
  // The move bands are the same in every row: 0..9, 11..19, 25..27, 45..49, 85..89.
  struct Rates {
    int id, bestMin, bestMax;
    int die[5], notDie[5];
  };
  static constexpr Rates rows[] = {
      {1, 0, 100, {80, 70, 60, 60, 50}, {20, 20, 10, 10, 10}},
      {2, 100, 1000, {80, 70, 60, 60, 50}, {20, 20, 10, 10, 10}},
      {3, 1000, 5000, {70, 60, 50, 50, 50}, {20, 30, 10, 10, 10}},
      {4, 5000, 10000, {60, 50, 50, 50, 50}, {20, 30, 20, 20, 20}},
      {5, 10000, 20000, {50, 40, 40, 40, 50}, {20, 40, 20, 20, 20}},
      {6, 20000, 50000, {50, 40, 40, 40, 50}, {20, 40, 20, 20, 20}},
  };
  SP table;
  for (const Rates& r : rows) {
    SPItem item;
    item.id = r.id;
    item.bestScore_min = r.bestMin;
    item.bestScore_max = r.bestMax;
    // Each upper limit is one above the last move of its band: 0 and 10 stand for moves 0..9, 11
    // and 20 for 11..19. Moves between the bands, such as 10 or 20..24, belong to none.
    item.curScore_min_1 = 0, item.curScore_max_1 = 10, item.rate_die_1 = r.die[0], item.rate_notDie_1 = r.notDie[0];
    item.curScore_min_2 = 11, item.curScore_max_2 = 20, item.rate_die_2 = r.die[1], item.rate_notDie_2 = r.notDie[1];
    item.curScore_min_3 = 25, item.curScore_max_3 = 28, item.rate_die_3 = r.die[2], item.rate_notDie_3 = r.notDie[2];
    item.curScore_min_4 = 45, item.curScore_max_4 = 50, item.rate_die_4 = r.die[3], item.rate_notDie_4 = r.notDie[3];
    item.curScore_min_5 = 85, item.curScore_max_5 = 90, item.rate_die_5 = r.die[4], item.rate_notDie_5 = r.notDie[4];
    table.data.push_back(item);
  }
  return table;
}

}  // namespace

// Builds the tables first, then the solver, and resets the board last. _loadNum goes up by six per
// call and is not set back here, so a second load continues from the earlier count.
bool Blocks::InitData() {
  _state._loadNum += 1;
  _state._hangNumByScore = BuildHangNumByScore();
  _state._loadNum += 1;
  _state._unitScore = BuildUnitScore();
  _state._loadNum += 1;
  _state._spc = BuildSPC();
  // The flag is cleared together with the new table; a true left from an earlier load would
  // describe the table just replaced.
  _state._spcCumulative = false;
  UpdateDifficulty(Constant::DifficultyLevel);
  _state._loadNum += 1;
  UpdateLevelData(_state.CurLevel);
  _state._loadNum += 1;
  UpdateSpecialProtect(0);
  _state._loadNum += 1;
  // Every step above is synchronous, so there is nothing to wait for before the solver and
  // the empty board.
  _state._blocksTip = std::make_shared<BlocksTip>();
  ResetData();
  return true;
}

// The whole table is built for any level, so the argument has no influence and a repeated call
// just restores the built-in values.
bool Blocks::UpdateLevelData(int /*level*/) {
  _state._levelData = BuildLevel();
  return true;
}

// The argument is ignored here too: all best-score rows are loaded at once.
bool Blocks::UpdateSpecialProtect(int /*specialProtectLevel*/) {
  _state._sp = BuildSP();
  return true;
}

// Stores the difficulty and rebuilds the length table. The weights themselves are the same for
// every difficulty.
bool Blocks::UpdateDifficulty(int difficulty) {
  _state._difficulty = difficulty;
  ParseLengthRate();
  return true;
}

// Starts from fresh weights on each call, so calling it again can't convert percentages a second
// time. The first row, 100, 120, 100, 100 with sum 420, becomes 24, 52, 76, 100, which leaves the
// four choices 24, 28, 24 and 24 percent.
void Blocks::ParseLengthRate() {
  LengthRate table = BuildLengthRate();
  for (LengthRateItem& row : table.data) {
    // The weights are copied out first because rate_1 to rate_3 are overwritten while later sums
    // still need the original numbers.
    const int w1 = row.rate_1, w2 = row.rate_2, w3 = row.rate_3, w4 = row.rate_4;
    const float sum = static_cast<float>(w1 + w2 + w3 + w4);
    // Divide, then multiply, both in single precision: the table's values depend on it.
    row.rate_1 = Other::Tools::ChinaRound(static_cast<float>(w1) / sum * 100.0f);
    row.rate_2 = Other::Tools::ChinaRound(static_cast<float>(w1 + w2) / sum * 100.0f);
    row.rate_3 = Other::Tools::ChinaRound(static_cast<float>(w1 + w2 + w3) / sum * 100.0f);
    // Set directly rather than computed, so rounding can't leave the last bound short of 100.
    row.rate_4 = 100;
  }
  _state._lengthRate = std::move(table);
}

}  // namespace Models
