// The end-of-turn save point on a real store file: the round statistics, the board with its
// undo-history push, the coming rows and the commit, timed one turn at a time over turns that
// greedy rounds of the real game played (their boards, rows, scores and statistics), with the
// bytes the process handed to the kernel per turn (WAL frames, checkpoints, everything).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "app/Sim.h"
#include "board/Blocks.h"
#include "board/Constant.h"
#include "data/BoardJson.h"
#include "data/GameStatus.h"
#include "data/ManagerLocalData.h"
#include "data/Player.h"
#include "data/PlayerPrefsX.h"
#include "engine/log/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/GamePlayDialog.h"

namespace {

using Manager::ManagerLocalData;
using MyApp::Utils::PlayerPrefsX;

struct Turn {
  bool roundStart = false;
  Models::BoardData board;
  Models::ReadyRows readyRows;
  Manager::GameStatus status;
  int score = 0;
};

// Turns of greedy rounds as the game left them at each save point.
const std::vector<Turn>& RecordedTurns() {
  static const std::vector<Turn> turns = [] {
    Engine::Log::SetLevel(Engine::Log::Level::Warn);
    std::vector<Turn> out;
    App::SimOptions options;
    options.seed = 4000;
    options.bot = App::SimBotKind::Greedy;
    for (int round = 1; round <= 30; ++round) {
      bool first = true;
      App::PlaySimRound(options, round, [&](App::HeadlessGame&, const App::SimRound&) {
        Turn t;
        t.roundStart = first;
        first = false;
        for (std::size_t i = 0; i < t.board.size(); ++i) {
          t.board[i] = Models::NewBlock(*Models::Blocks::GetBlocksData()[i]);
        }
        if (Models::Constant::GameStatusData) t.status = *Models::Constant::GameStatusData;
        if (const UI::GamePlayDialog* screen = App::HeadlessGame::Game()) {
          for (const auto& row : screen->ReadyBlocksData()) {
            auto& copy = t.readyRows.emplace_back();
            for (const auto& b : row) copy.push_back(Models::NewBlock(*b));
          }
        }
        t.score = Models::Player::GetCurScore();
        out.push_back(std::move(t));
      });
    }
    return out;
  }();
  return turns;
}

// Bytes this process has passed to write(2) and friends so far, all threads.
long long BytesWritten() {
  std::ifstream io("/proc/self/io");
  std::string name;
  long long value = 0;
  while (io >> name >> value) {
    if (name == "wchar:") return value;
  }
  return -1;
}

double Percentile(std::vector<double> sorted, double p) {
  if (sorted.empty()) return 0.0;
  const auto index = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(index, sorted.size() - 1)];
}

// The keys a save point writes. Their values' sizes, counted where they changed, are what the
// turn has to write at the least; the bytes written beyond that are the store's own (WAL frame
// headers, whole pages, the checkpoint copying them into the file).
constexpr const char* TextKeys[] = {"GAME_STATUS",       "BLOCKS_DATA",     "LAST_BLOCKS_DATA",
                                    "LAST_BLOCKS_DATAS", "LAST_SCORE_CURS", "READY_BLOCKS_DATA"};
constexpr const char* NumberKeys[] = {"SCORE_CUR", "LAST_SCORE_CUR", "BLOCKS_DATA_SCORE"};

// Each iteration replays every recorded turn against a fresh store file, as the game makes its
// save point: the turn's writes held, then the statistics, the board, the coming rows and the commit.
void BM_EndOfTurnSave(benchmark::State& state) {
  const auto& turns = RecordedTurns();
  std::vector<double> micros;
  long long bytes = 0;
  std::size_t saves = 0;
  std::map<std::string, double> changedBytes;  // by key, over all turns
  double numberBytes = 0.0;
  for (auto _ : state) {
    char tmpl[] = "/tmp/slidestack-bench-XXXXXX";
    const std::filesystem::path dir = mkdtemp(tmpl);
    Engine::SettingsStore::OpenCurrent(dir / "settings.db");
    PlayerPrefsX::ResetState();
    ManagerLocalData::ResetState();
    Models::Constant::GameStatusData = std::make_shared<Manager::GameStatus>();
    const long long before = BytesWritten();
    std::map<std::string, std::string> last;
    std::map<std::string, int> lastNumber;
    for (const Turn& t : turns) {
      if (t.roundStart) {
        for (const char* key : {"LAST_BLOCKS_DATA", "LAST_BLOCKS_DATAS", "LAST_SCORE_CUR", "LAST_SCORE_CURS",
                                "BLOCKS_DATA", "READY_BLOCKS_DATA"}) {
          ManagerLocalData::ClearData(key);
        }
      }
      PlayerPrefsX::HoldFlush(true);
      Models::Player::SetCurScore(t.score);
      *Models::Constant::GameStatusData = t.status;
      Models::Blocks::SetBlocksData(t.board);
      const auto t0 = std::chrono::steady_clock::now();
      Models::Player::SaveGameStatusData();
      Models::Blocks::SaveBlocksData();  // with the ready rows: GamePlayDialog::SaveRound
      ManagerLocalData::SaveReadyRows(t.readyRows);
      PlayerPrefsX::HoldFlush(false);
      ManagerLocalData::SaveData();
      const auto t1 = std::chrono::steady_clock::now();
      micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
      const Engine::SettingsStore& store = Engine::SettingsStore::Current();
      for (const char* key : TextKeys) {
        std::string value = store.GetString(key);
        if (value != last[key]) changedBytes[key] += static_cast<double>(value.size());
        last[key] = std::move(value);
      }
      for (const char* key : NumberKeys) {
        const int value = store.GetInt(key);
        if (value != lastNumber[key]) numberBytes += sizeof value;
        lastNumber[key] = value;
      }
      // A player's turn lasts a second or more: between two save points the store's checkpoint
      // worker finishes what the last commit asked of it, as it does in play.
      Engine::SettingsStore::Current().WaitForCheckpoints();
    }
    // Closing commits and checkpoints: those bytes belong to the turns too.
    Engine::SettingsStore::SetCurrent(nullptr);
    bytes += BytesWritten() - before;
    saves += turns.size();
    std::filesystem::remove_all(dir);
  }
  std::sort(micros.begin(), micros.end());
  state.counters["turns"] = static_cast<double>(turns.size());
  state.counters["p50_us"] = Percentile(micros, 0.50);
  state.counters["p99_us"] = Percentile(micros, 0.99);
  state.counters["max_us"] = micros.empty() ? 0.0 : micros.back();
  state.counters["KB/turn"] = saves ? static_cast<double>(bytes) / 1024.0 / static_cast<double>(saves) : 0.0;
  if (saves > 0) {
    double values = numberBytes;
    for (const auto& [key, b] : changedBytes) {
      state.counters[key + "_B/turn"] = b / static_cast<double>(saves);
      values += b;
    }
    state.counters["values_KB/turn"] = values / 1024.0 / static_cast<double>(saves);
  }
}
BENCHMARK(BM_EndOfTurnSave)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
