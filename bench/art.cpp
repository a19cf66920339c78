// What the art costs to decode: the game screen's first frame needs the sky, the board panel
// and frame, the ready strip and the twenty block bars; nanosvg rasterises each at its full
// size, so the big pictures dominate the time to the first interactive frame. Also the
// danger frame and the dialog panel, decoded the first time they show (a hitch mid-round).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/res/Resources.h"

namespace {

std::vector<std::string> StartUpArt() {
  std::vector<std::string> paths = {"Images3/Bg/bg_0", "Images3/Board/board_bg", "Images3/Board/board_frame",
                                    "Images3/Ready/ready_bg", "Images3/Ready/ready_bar", "Images3/Bg/moon_0",
                                    "Images3/Drag/column_light"};
  for (int c = 1; c <= 5; ++c) {
    for (int n = 1; n <= 4; ++n) paths.push_back("Images3/Block/block_" + std::to_string(c) + "_" + std::to_string(n));
  }
  return paths;
}

void DecodeAll(benchmark::State& state, const std::vector<std::string>& paths) {
  for (auto _ : state) {
    Engine::Resources::ResetState();
    Engine::Resources::SetRoot(SLIDESTACK_ASSET_DIR);
    for (const auto& p : paths) benchmark::DoNotOptimize(Engine::Resources::LoadSprite(p));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(paths.size()));
}

void BM_StartUpArt(benchmark::State& state) { DecodeAll(state, StartUpArt()); }
BENCHMARK(BM_StartUpArt)->Unit(benchmark::kMillisecond);

void BM_OneSprite(benchmark::State& state, const char* path) { DecodeAll(state, {path}); }
BENCHMARK_CAPTURE(BM_OneSprite, sky, "Images3/Bg/bg_0")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OneSprite, board_panel, "Images3/Board/board_bg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OneSprite, board_frame, "Images3/Board/board_frame")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OneSprite, danger_frame, "Images3/Eff/DeadWarning/dead_warning")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OneSprite, dialog_panel, "Images3/Dialog/panel")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OneSprite, block_4, "Images3/Block/block_1_4")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
