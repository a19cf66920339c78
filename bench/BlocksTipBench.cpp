// The clear hint on the board model beside the literal JSON-per-try search, on two boards on
// which nothing clears, so the whole search runs: a dense one (three blocks a row, two moves
// each) and the worst case a round reaches (two single blocks a row, six moves each, every
// move letting the column above it fall). The counter "found" says whether a hint came back
// (it must not: a board with a hint ends the search early and measures less).
#include <benchmark/benchmark.h>

#include "../tests/board/BlocksTipJsonForm.h"
#include "../tests/board/BoardPicture.h"
#include "board/Blocks.h"

namespace {

using Models::Blocks;

// 9 rows of three 1-blocks with two free cells between them: 9 tries per row, every move
// makes the block drop to the bottom, nothing clears.
const std::vector<std::string> DenseBoard = {
    "a..b..c.", "d..e..f.", "g..h..i.", "j..k..l.", "m..n..o.", "p..q..r.", "s..t..u.", "v..w..x.", "y..z..a.",
};

// Nine rows of two single blocks at the edges: 12 tries a row, 108 in all; a block moved off
// its column lets the ones stacked on it fall, and no row ever fills.
const std::vector<std::string> TwoSinglesPerRow = {
    "a......b", "c......d", "e......f", "g......h", "i......j", "k......l", "m......n", "o......p", "q......r",
};

Models::BlocksTip::Board Board(const std::vector<std::string>& rows) { return BoardPicture::TipBoard(rows); }

void Install(const Models::BlocksTip::Board& board) {
  Blocks::ResetState();
  Blocks::InitData();
  Models::BoardData data;
  for (int i = 0; i < Models::BoardCells; ++i) data[i] = Models::NewBlock(board[i]);
  Blocks::SetBlocksData(data);
}

void BM_GetClearTip(benchmark::State& state, const std::vector<std::string>* rows) {
  Install(Board(*rows));
  bool found = false;
  for (auto _ : state) {
    auto tip = Blocks::GetClearTip();
    found = tip.has_value();
    benchmark::DoNotOptimize(tip);
  }
  state.counters["found"] = found ? 1 : 0;
}

void BM_JsonPerTry(benchmark::State& state, const std::vector<std::string>* rows) {
  const auto board = Board(*rows);
  BoardTestSupport::BlocksTipJsonForm literal;
  for (auto _ : state) benchmark::DoNotOptimize(literal.GetClearTips(board));
}

BENCHMARK_CAPTURE(BM_GetClearTip, Dense, &DenseBoard);
BENCHMARK_CAPTURE(BM_JsonPerTry, Dense, &DenseBoard);
BENCHMARK_CAPTURE(BM_GetClearTip, TwoSinglesPerRow, &TwoSinglesPerRow);
BENCHMARK_CAPTURE(BM_JsonPerTry, TwoSinglesPerRow, &TwoSinglesPerRow);

}  // namespace

BENCHMARK_MAIN();
