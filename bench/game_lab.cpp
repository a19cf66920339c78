// Turns per second of the board lab: the real game screen headless on the virtual clock,
// each turn a real drag (injected touches) played until input reopens, plus the lab's result
// line (board, queue, hint, statistics) as JSON. The move is the hint when there is one, else
// the first block that can slide one column; a round that ends starts again.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/Lab.h"
#include "board/Blocks.h"
#include "support/QuietMain.h"

namespace {

using Models::Blocks;

std::optional<Models::MoveData> AnyMove() {
  if (auto tip = Blocks::GetClearTip()) return tip;
  const auto& map = Blocks::GetBlocksMap();
  for (int i = 0; i < Models::BoardCells; ++i) {
    const auto b = Blocks::GetBlockDataByIndex(i);
    if (!b || (*b)[0] == 0 || (*b)[+Blocks::Key::Special] == Blocks::SpecialStone) continue;
    const int lie = i % Models::BoardLie, len = (*b)[0];
    if (lie + len < Models::BoardLie && map[static_cast<std::size_t>(i + len)] == 0) return Models::MoveData{1, 0, i};
    if (lie > 0 && map[static_cast<std::size_t>(i - 1)] == 0) return Models::MoveData{-1, 0, i};
  }
  return std::nullopt;
}

void BM_LabTurn(benchmark::State& state) {
  App::LabInput input;
  input.seed = 11;
  std::unique_ptr<App::LabSession> lab;
  const auto fresh = [&] {
    lab.reset();
    lab = std::make_unique<App::LabSession>(input, false);
    if (!lab->Start()) state.SkipWithError("the game never opened input");
  };
  fresh();
  std::int64_t turns = 0, rounds = 1;
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto move = App::HeadlessGame::RoundOver() ? std::nullopt : AnyMove();
    if (!move) {
      state.PauseTiming();
      fresh();
      ++rounds;
      move = AnyMove();
      state.ResumeTiming();
      if (!move) {
        state.SkipWithError("no move on a fresh board");
        break;
      }
    }
    const bool ok = lab->Game().PlayMove((*move)[2], (*move)[0]);
    const std::string line = lab->StateLine(nlohmann::json(*move), ok, ok ? "" : "not taken").dump();
    bytes += line.size();
    ++turns;
  }
  state.counters["turns/s"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate);
  state.counters["rounds"] = static_cast<double>(rounds);
  state.counters["line_bytes"] = turns ? static_cast<double>(bytes) / static_cast<double>(turns) : 0.0;
}
BENCHMARK(BM_LabTurn)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return Bench::RunQuietly(argc, argv); }
