// Logic cost of one frame of the real game screen while a clear resolves with its effects
// running: a full row of eight single blocks clears (a burst per block, the move's score,
// the panel's count), headless and undrawn. Each pass restores the board, drags the block
// that fills the row, and times the frames from the release until input reopens.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/HeadlessGame.h"
#include "board/Blocks.h"
#include "data/BoardJson.h"
#include "data/ManagerLocalData.h"
#include "data/Player.h"
#include "support/QuietMain.h"

namespace {

std::unique_ptr<App::HeadlessGame> ReadyToClear() {
  auto game = std::make_unique<App::HeadlessGame>();
  Models::BoardData board{};
  for (auto& b : board) b = Models::NewEmptyBlock();
  for (int c = 1; c < 8; ++c) board[static_cast<std::size_t>(c)] = Models::NewBlock({1, c % 5 + 1, c, 0, 0, 0});
  board[9] = Models::NewBlock({1, 1, 9, 0, 0, 0});
  Manager::ManagerLocalData::SetStringData("BLOCKS_DATA", Models::BoardToJson(board));
  if (!game->Start()) return nullptr;
  return game;
}

void BM_FrameDuringClear(benchmark::State& state) {
  std::unique_ptr<App::HeadlessGame> game;
  int framesLeft = 0;
  std::int64_t frames = 0, passes = 0, cleared = 0;
  for (auto _ : state) {
    if (framesLeft == 0) {
      state.PauseTiming();
      // The pass that just ended scored only if its row really cleared.
      if (game && Models::Player::GetCurScore() > 0) ++cleared;
      game.reset();
      game = ReadyToClear();
      if (!game || !game->Drag(9, -1)) {
        state.SkipWithError("the clearing drag did not start");
        break;
      }
      framesLeft = 120;
      ++passes;
      state.ResumeTiming();
    }
    game->Step();
    ++frames;
    --framesLeft;
    if (App::HeadlessGame::InputOpen()) framesLeft = 0;
  }
  state.counters["frames"] = static_cast<double>(frames);
  // Every finished pass a clear, each some dozens of frames long: what the name says was timed.
  state.counters["frames/pass"] = passes ? static_cast<double>(frames) / static_cast<double>(passes) : 0.0;
  state.counters["cleared/pass"] = passes > 1 ? static_cast<double>(cleared) / static_cast<double>(passes - 1) : 0.0;
}
BENCHMARK(BM_FrameDuringClear)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) { return Bench::RunQuietly(argc, argv); }
