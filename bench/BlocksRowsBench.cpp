// Row generation and the end-of-turn save, each on its own and the save with the store commit.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "board/Blocks.h"
#include "board/Constant.h"
#include "data/GameStatus.h"
#include "data/ManagerLocalData.h"
#include "data/Player.h"
#include "data/PlayerPrefsX.h"
#include "engine/store/SettingsStore.h"
#include "util/Tools.h"

namespace {

using Models::Blocks;

// The rules as a round runs them: tables loaded, guide over, a round record, default ranges.
void StartRound() {
  Blocks::ResetState();
  Models::Constant::ResetState();
  Models::Player::ResetState();
  Other::Tools::Seed(1);
  Manager::GuideData guide;
  guide.step = 4;
  guide.end = true;
  Models::Player::GetState()._guideData = guide;
  Models::Constant::GameStatusData = std::make_shared<Manager::GameStatus>();
  Models::Constant::EmptyBlockRate = {std::array<int, 2>{0, 55}, std::array<int, 2>{55, 82},
                                      std::array<int, 2>{82, 100}};
  Blocks::InitData();
  Blocks::UpdateLengthRate(0);
}

void BM_GetNextBlocksData(benchmark::State& state) {
  StartRound();
  // A queued row of the game screen is asked for gold on every row.
  Models::BlockRow queued = Blocks::GetNextBlocksData();
  Blocks::SetReadyGroupQuery([&](int special, int count) {
    int found = 0;
    for (const auto& r : queued) found += (*r)[+Blocks::Key::Special] == special;
    return found >= count;
  });
  for (auto _ : state) {
    Models::BlockRow row = Blocks::GetNextBlocksData();
    benchmark::DoNotOptimize(row.data());
  }
}
BENCHMARK(BM_GetNextBlocksData);

class TempStore {
 public:
  TempStore() {
    char tmpl[] = "/tmp/slidestack-bench-XXXXXX";
    if (mkdtemp(tmpl) == nullptr) std::abort();
    _dir = tmpl;
    Engine::SettingsStore::OpenCurrent(_dir / "settings.db");
    MyApp::Utils::PlayerPrefsX::ResetState();
    Manager::ManagerLocalData::ResetState();
  }
  ~TempStore() {
    Engine::SettingsStore::SetCurrent(nullptr);
    MyApp::Utils::PlayerPrefsX::ResetState();
    std::filesystem::remove_all(_dir);
  }

 private:
  std::filesystem::path _dir;
};

// Each turn ends on a board that differs from the stored one, so every save also pushes the
// previous board onto the undo history.
void SaveTurns(benchmark::State& state, bool commit) {
  TempStore store;
  StartRound();
  for (int i = 0; i < 5; ++i) {
    Blocks::UpBlocks();
    Blocks::AddBlocks(Blocks::GetNextBlocksData());
  }
  Blocks::SaveBlocksData();
  MyApp::Utils::PlayerPrefsX::SaveImmediately();
  for (auto _ : state) {
    // The turn itself: slide one block of the top row sideways.
    state.PauseTiming();
    for (int p = 32; p < 40; ++p) {
      if (!Blocks::HaveBlock(p)) continue;
      const auto edge = Blocks::GetEdgeIndex(*Blocks::GetBlockDataByIndex(p));
      const int c = p % 8;
      const int d = edge[1] > c ? 1 : (edge[0] < c ? -1 : 0);
      if (d != 0) {
        Blocks::MoveBlock({d, 0, p});
        break;
      }
    }
    state.ResumeTiming();
    Blocks::SaveBlocksData();
    if (commit) MyApp::Utils::PlayerPrefsX::SaveImmediately();
  }
}

void BM_SaveBlocksData(benchmark::State& state) { SaveTurns(state, false); }
void BM_SaveBlocksDataAndCommit(benchmark::State& state) { SaveTurns(state, true); }
BENCHMARK(BM_SaveBlocksData);
BENCHMARK(BM_SaveBlocksDataAndCommit);

}  // namespace

BENCHMARK_MAIN();
