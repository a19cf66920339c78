// The real game screen drawn by the software renderer, as a window without a GPU draws it:
// a whole frame at the window's default size (540 x 960) beside the reference size
// (1080 x 1920), which should cost about four times as much (the cost follows the pixels, as
// pictures are made for the screen's density and copied, not scaled); and the frames of the
// first-play guide, whose hand moves while the rest stands still, redrawn where they changed.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/HeadlessGame.h"
#include "engine/render/SceneRenderer.h"
#include "support/QuietMain.h"

namespace {

std::unique_ptr<App::HeadlessGame> StartedGame(int width, int height, bool guideDone) {
  App::HeadlessGameOptions options;
  options.draws = true;
  options.width = width;
  options.height = height;
  options.guideDone = guideDone;
  options.prepareAssets = true;
  auto game = std::make_unique<App::HeadlessGame>(options);
  if (!game->Start()) return nullptr;
  return game;
}

void BM_GameScreenWholeFrame(benchmark::State& state) {
  auto game = StartedGame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true);
  if (!game) {
    state.SkipWithError("the game never opened input");
    return;
  }
  for (auto _ : state) game->Runner().RenderWhole();
  state.counters["commands"] = static_cast<double>(game->Runner().Renderer().List().Commands().size());
  state.counters["ns_per_px"] = benchmark::Counter(static_cast<double>(state.range(0) * state.range(1)),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_GameScreenWholeFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// One frame of the guide (its hand moving over the sky's own motion) or of a round waiting
// for a drag (only the sky, the mascot and the light sweep moving): a logic step, the draw
// list, the damage, the redraw of what moved. Variant 3 unless told.
void BM_GameScreenAmbientFrame(benchmark::State& state, bool guide, const char* variant) {
  App::HeadlessGameOptions options;
  options.draws = true;
  options.width = 540;
  options.height = 960;
  options.guideDone = !guide;
  options.variant = variant;
  options.prepareAssets = true;
  auto game = std::make_unique<App::HeadlessGame>(options);
  if (!game->Start()) game.reset();
  if (!game) {
    state.SkipWithError("the game never opened input");
    return;
  }
  game->Runner().Render();
  std::int64_t pixels = 0;
  for (auto _ : state) {
    game->Step();
    game->Runner().Render();
    pixels += game->Runner().Renderer().LastDamagedPixels();
  }
  state.counters["redrawn_px"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_GameScreenAmbientFrame, guide, true, "3")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameScreenAmbientFrame, sky_v3, false, "3")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameScreenAmbientFrame, sky_v1, false, "1")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return Bench::RunQuietly(argc, argv); }
