#include "board/BlocksTip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "BlocksTipJsonForm.h"
#include "BoardFixture.h"

namespace {

using Models::BlocksTip;
using BoardPicture::TipBoard;
using Move = BlocksTip::MoveData;

struct TipCase {
  const char* name;
  std::vector<std::string> rows;
  std::optional<Move> expected;
};

class ClearTipOrder : public ::testing::TestWithParam<TipCase> {};

TEST_P(ClearTipOrder, SuggestsTheMoveTheSearchOrderPicks) {
  const TipCase& c = GetParam();
  const BlocksTip::Board board = TipBoard(c.rows);
  BlocksTip tip;
  EXPECT_EQ(tip.GetClearTips(board), c.expected);
  BoardTestSupport::BlocksTipJsonForm literal;
  EXPECT_EQ(literal.GetClearTips(board), c.expected) << "the literal search disagrees with the case";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClearTipOrder,
    ::testing::Values(
        TipCase{"NothingClears", {"aa..bb.."}, std::nullopt},
        // The 1-block moved right drops two rows and fills row 0.
        TipCase{"DropTwoRowsIsOther", {"......a.", "bbbb.cc.", "ddddeee."}, Move{1, 0, 22}},
        // The same drop by a stone is never suggested.
        TipCase{"StoneNeverSuggested", {"......#.", "bbbb.cc.", "ddddeee."}, std::nullopt},
        // Block at 23 completes its own row (same) after the block at 9 completed the row below it:
        // same beats below although below was found first.
        TipCase{"SameBeatsBelow",
                {".......h", "eeeeff.g", ".m.ccddd", ".aaabbbb"},
                Move{-1, 0, 23}},
        // x at 1 first completes its own row 0 (same); a at 26 then drops two rows into row 1 (other).
        TipCase{"OtherBeatsEarlierSame",
                {"..a.....", "..d.....", "w.bbbccc", "xx.uuuvv"},
                Move{-1, 0, 26}},
        // Two blocks of row 2 can each drop into row 0: the lower posIndex wins.
        TipCase{"LowerPosIndexFirst", {"x.....y.", "ccc.dddd", "aaa.bbbb"}, Move{3, 0, 16}},
        // Moving m off the gap lets t drop into row 0: -2 and -3 and +1 all do it; left moves come
        // first and the nearest of them wins.
        TipCase{"LeftBeforeRightNearestFirst", {"...t....", "...mm...", "aaa.bbbb"}, Move{-2, 0, 11}}),
    [](const ::testing::TestParamInfo<TipCase>& info) { return std::string(info.param.name); });

TEST(ClearTip, LeavesTheGivenBoardAloneAndAnswersTheSameTwice) {
  const BlocksTip::Board board = TipBoard({"......a.", "bbbb.cc.", "ddddeee."});
  const BlocksTip::Board before = board;
  BlocksTip tip;
  const auto first = tip.GetClearTips(board);
  EXPECT_EQ(board, before);
  EXPECT_EQ(tip.GetClearTips(board), first);
}

TEST(ClearTip, GoldWillClearOnlyWhenItsRowClears) {
  BlocksTip tip;
  // Gold in row 0, which the move fills.
  EXPECT_EQ(tip.CheckGoldWillClear(TipBoard({"......a.", "bbbb.cc.", "$$$$eee."}), Move{1, 0, 22}), 0);
  // Gold in row 1, which stays open.
  EXPECT_EQ(tip.CheckGoldWillClear(TipBoard({"......a.", "$$$$.cc.", "ddddeee."}), Move{1, 0, 22}), -1);
  // A move after which nothing falls.
  EXPECT_EQ(tip.CheckGoldWillClear(TipBoard({"......a.", "bbbb.cc.", "$$$$eee."}), Move{-1, 0, 22}), -1);
  // No block at the move's cell.
  EXPECT_EQ(tip.CheckGoldWillClear(TipBoard({"......a.", "bbbb.cc.", "$$$$eee."}), Move{1, 0, 23}), -1);
}

// Random boards like the game makes them: each row has 1..3 free cells, stacks of random height,
// a few stones, golds and frozen blocks, then settled by gravity (or, for some, left floating).
BlocksTip::Board RandomBoard(std::mt19937& gen, bool settle) {
  std::uniform_int_distribution<int> pct(0, 99);
  const int height = std::uniform_int_distribution<int>(1, 10)(gen);
  BlocksTip::Board board{};
  for (int row = 0; row < height; ++row) {
    int freeCells = 1 + (pct(gen) < 45 ? 0 : (pct(gen) < 60 ? 1 : 2));
    std::vector<int> items(freeCells, 0);
    int left = 8 - freeCells;
    while (left > 0) {
      const int len = std::uniform_int_distribution<int>(1, std::min(4, left))(gen);
      items.push_back(len);
      left -= len;
    }
    std::shuffle(items.begin(), items.end(), gen);
    int col = 0;
    for (int len : items) {
      if (len == 0) {
        ++col;
        continue;
      }
      const int pos = row * 8 + col;
      const int roll = pct(gen);
      const int special = roll < 5 ? 4 : (roll < 9 ? 3 : (roll < 12 ? 2 : 0));
      const int ice = pct(gen) < 10 ? 2 : (pct(gen) < 5 ? 1 : 0);
      board[pos] = {len, 1 + pct(gen) % 5, pos, special, ice, 0};
      col += len;
    }
  }
  if (!settle) return board;
  std::array<int, 80> map{};
  for (const auto& r : board) {
    for (int j = 0; j < r[0]; ++j) map[r[2] + j] = 1;
  }
  for (int p = 8; p < 80; ++p) {
    if (board[p][0] == 0) continue;
    const int n = board[p][0];
    int fall = 0;
    for (int j = 1; j <= p / 8; ++j) {
      bool free = true;
      for (int k = 0; k < n; ++k) free = free && map[p - 8 * j + k] == 0;
      if (!free) break;
      fall = j;
    }
    if (fall == 0) continue;
    auto r = board[p];
    for (int k = 0; k < n; ++k) map[p + k] = 0;
    r[2] -= 8 * fall;
    board[p] = {};
    board[r[2]] = r;
    for (int k = 0; k < n; ++k) map[r[2] + k] = 1;
  }
  return board;
}

TEST(ClearTip, RowsClearedByAMoveCountEveryClearOfItsSettle) {
  BlocksTip tip;
  // Nothing falls: a sideways move alone never fills its own row.
  EXPECT_EQ(tip.RowsClearedBy(TipBoard({"aa..bb.."}), Move{1, 0, 0}), 0);
  // The 1-block drops two rows into the gap of row 0.
  EXPECT_EQ(tip.RowsClearedBy(TipBoard({"......a.", "bbbb.cc.", "ddddeee."}), Move{1, 0, 22}), 1);
  // The moved block fills row 0 and the block that rested on it falls into row 1's gap.
  EXPECT_EQ(tip.RowsClearedBy(TipBoard({"......yy", "ccccddx.", "eeeefff."}), Move{1, 0, 14}), 2);
  // No block at the cell.
  EXPECT_EQ(tip.RowsClearedBy(TipBoard({"......a.", "bbbb.cc.", "ddddeee."}), Move{1, 0, 23}), 0);
  const BlocksTip::Board board = TipBoard({"......a.", "bbbb.cc.", "ddddeee."});
  const BlocksTip::Board before = board;
  tip.RowsClearedBy(board, Move{1, 0, 22});
  EXPECT_EQ(board, before);
}

TEST(ClearTip, MatchesTheLiteralSearchOnRandomBoards) {
  std::mt19937 gen(20261223);
  BlocksTip tip;
  BoardTestSupport::BlocksTipJsonForm literal;
  int suggested = 0;
  for (int i = 0; i < 500; ++i) {
    const BlocksTip::Board board = RandomBoard(gen, i % 4 != 0);
    const auto fast = tip.GetClearTips(board);
    ASSERT_EQ(fast, literal.GetClearTips(board)) << "board " << i;
    if (fast) ++suggested;
  }
  // The comparison means little unless both outcomes occur often.
  EXPECT_GT(suggested, 50);
  EXPECT_LT(suggested, 450);
}

}  // namespace

namespace {

class BoardClearTip : public BoardFixture::BoardTest {};

TEST_F(BoardClearTip, AsksTheSolverWithTheRealBoardAndLeavesItAlone) {
  EXPECT_FALSE(Models::Blocks::GetClearTip()) << "no solver before the tables are loaded";
  Models::Blocks::InitData();
  BoardFixture::InstallPicture({"......a.", "bbbb.cc.", "ddddeee."});
  const std::string before = Models::Blocks::DrawMap();
  EXPECT_EQ(Models::Blocks::GetClearTip(), (Move{1, 0, 22}));
  EXPECT_EQ(Models::Blocks::DrawMap(), before);
  EXPECT_EQ(BoardFixture::Field(22, Models::Blocks::Key::Pos), 22);

  // No gold anywhere: -1. Gold in the row the move fills: its cell.
  EXPECT_EQ(Models::Blocks::CheckGoldWillClear({1, 0, 22}), -1);
  BoardFixture::Special(0, Models::Blocks::SpecialGold);
  EXPECT_EQ(Models::Blocks::CheckGoldWillClear({1, 0, 22}), 0);
  EXPECT_EQ(Models::Blocks::CheckGoldWillClear({-1, 0, 22}), -1);
}

}  // namespace
