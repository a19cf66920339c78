// The self-play simulator: whole rounds per second with each bot (the real game screen
// headless, each round its own game, drags as fingers), and the hint search on mid-game
// boards the bots actually met (4 to 8 rows high), timed one board at a time for the median and
// the worst board.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/HeadlessGame.h"
#include "app/Sim.h"
#include "board/Blocks.h"
#include "board/BlocksTip.h"
#include "support/QuietMain.h"

namespace {

using Models::Blocks;

void BM_SimRound(benchmark::State& state, App::SimBotKind bot) {
  App::SimOptions options;
  options.seed = 1000;
  options.bot = bot;
  int index = 0;
  std::int64_t turns = 0, rounds = 0;
  for (auto _ : state) {
    const App::SimRound round = App::PlaySimRound(options, ++index);
    turns += round.turns;
    ++rounds;
  }
  state.counters["rounds/s"] = benchmark::Counter(static_cast<double>(rounds), benchmark::Counter::kIsRate);
  state.counters["turns/s"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate);
  state.counters["turns/round"] = rounds ? static_cast<double>(turns) / static_cast<double>(rounds) : 0.0;
}
BENCHMARK_CAPTURE(BM_SimRound, random, App::SimBotKind::Random)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_CAPTURE(BM_SimRound, greedy, App::SimBotKind::Greedy)->Unit(benchmark::kMillisecond)->MinTime(3.0);

const std::vector<Models::BlocksTip::Board>& MidGameBoards() {
  static const std::vector<Models::BlocksTip::Board> boards = [] {
    std::vector<Models::BlocksTip::Board> found;
    for (const App::SimBotKind bot : {App::SimBotKind::Random, App::SimBotKind::Greedy}) {
      App::SimOptions options;
      options.seed = 500;
      options.bot = bot;
      for (int i = 1; i <= 20; ++i) {
        App::PlaySimRound(options, i, [&](App::HeadlessGame&, const App::SimRound&) {
          const int rows = Blocks::GetHangNum();
          if (rows >= 4 && rows <= 8) found.push_back(Models::BlocksTip::CopyBoard(Blocks::GetBlocksData()));
        });
      }
    }
    return found;
  }();
  return boards;
}

void BM_HintOnMidGameBoards(benchmark::State& state) {
  const auto& boards = MidGameBoards();
  if (boards.empty()) {
    state.SkipWithError("the bots met no mid-game board");
    return;
  }
  Models::BlocksTip tip;
  for (auto _ : state) {
    for (const auto& board : boards) benchmark::DoNotOptimize(tip.GetClearTips(board));
  }
  // One board at a time: the best of 20 tries each, so a stray interrupt does not make a worst.
  std::vector<double> perBoard;
  for (const auto& board : boards) {
    double best = 1e300;
    for (int k = 0; k < 20; ++k) {
      const auto t0 = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(tip.GetClearTips(board));
      const auto t1 = std::chrono::steady_clock::now();
      best = std::min(best, std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    perBoard.push_back(best);
  }
  std::sort(perBoard.begin(), perBoard.end());
  state.counters["boards"] = static_cast<double>(boards.size());
  state.counters["median_us"] = perBoard[perBoard.size() / 2];
  state.counters["worst_us"] = perBoard.back();
  state.counters["boards/s"] = benchmark::Counter(static_cast<double>(boards.size()) * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HintOnMidGameBoards)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return Bench::RunQuietly(argc, argv); }
