// The clear hint on the board model beside the literal JSON-per-try search, on a dense
// worst case (every block has several moves and none clears, so the whole search runs) and on
// a typical mid-game board.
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

// Six rows as they stand after a few dozen moves; the hint is found in row 1.
const std::vector<std::string> MidGameBoard = {
    "....a...", "..bb.ccc", "ddd.eeff", "g.hhhiii", "jjkk.lll", "mmm.nnoo",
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
  for (auto _ : state) benchmark::DoNotOptimize(Blocks::GetClearTip());
}

void BM_JsonPerTry(benchmark::State& state, const std::vector<std::string>* rows) {
  const auto board = Board(*rows);
  BoardTestSupport::BlocksTipJsonForm literal;
  for (auto _ : state) benchmark::DoNotOptimize(literal.GetClearTips(board));
}

BENCHMARK_CAPTURE(BM_GetClearTip, Dense, &DenseBoard);
BENCHMARK_CAPTURE(BM_JsonPerTry, Dense, &DenseBoard);
BENCHMARK_CAPTURE(BM_GetClearTip, MidGame, &MidGameBoard);
BENCHMARK_CAPTURE(BM_JsonPerTry, MidGame, &MidGameBoard);

}  // namespace

BENCHMARK_MAIN();
