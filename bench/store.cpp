// The end-of-turn save point: the board (with its undo-history push), the score and the round
// statistics, committed to the SQLite store in one transaction.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "data/GameStatus.h"
#include "data/ManagerLocalData.h"
#include "data/PlayerPrefsX.h"
#include "engine/store/SettingsStore.h"

namespace {

using Manager::ManagerLocalData;

// A mid-game board: rows 0..4 mostly filled with blocks of lengths 1..4.
Models::BoardData MidGameBoard(int variant) {
  Models::BoardData b;
  for (auto& e : b) e = Models::NewEmptyBlock();
  for (int row = 0; row < 5; ++row) {
    int col = (row + variant) % 2;
    while (col < 8) {
      int length = 1 + (row * 3 + col + variant) % 4;
      if (col + length > 8) length = 8 - col;
      int pos = row * 8 + col;
      b[pos] = Models::NewBlock({length, 1 + (pos + variant) % 5, pos, 0, row == 2 ? 2 : 0, 0});
      col += length + 1;
    }
  }
  return b;
}

struct TempStore {
  TempStore() {
    char tmpl[] = "/tmp/slidestack-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    Engine::SettingsStore::OpenCurrent(dir / "settings.db");
    MyApp::Utils::PlayerPrefsX::ResetState();
  }
  ~TempStore() {
    Engine::SettingsStore::SetCurrent(nullptr);
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

// What the game does at the end of a turn, including the commit.
void BM_EndOfTurnSave(benchmark::State& state) {
  TempStore temp;
  const Models::BoardData boards[2] = {MidGameBoard(0), MidGameBoard(1)};
  Manager::GameStatus status;
  int turn = 0;
  for (auto _ : state) {
    status.SlideNumber = ++turn;
    ManagerLocalData::SetIntData("LAST_SCORE_CUR", turn * 10 - 10);
    ManagerLocalData::SetIntData("SCORE_CUR", turn * 10);
    ManagerLocalData::SetTableData("GAME_STATUS", status);
    ManagerLocalData::SaveBlocksData(boards[turn % 2]);
    ManagerLocalData::SaveData();
  }
}
BENCHMARK(BM_EndOfTurnSave)->Unit(benchmark::kMicrosecond);

// The store alone: the same texts written straight to SQLite and committed.
void BM_StoreCommitOnly(benchmark::State& state) {
  TempStore temp;
  auto& store = Engine::SettingsStore::Current();
  const std::string boards[2] = {Models::BoardToJson(MidGameBoard(0)), Models::BoardToJson(MidGameBoard(1))};
  const std::string status = Manager::RecordJson::ToJson(Manager::GameStatus{});
  int turn = 0;
  for (auto _ : state) {
    ++turn;
    store.SetInt("SCORE_CUR", turn);
    store.SetString("GAME_STATUS", status);
    store.SetString("BLOCKS_DATA", boards[turn % 2]);
    store.SetString("LAST_BLOCKS_DATA", boards[(turn + 1) % 2]);
    store.Flush();
  }
}
BENCHMARK(BM_StoreCommitOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
