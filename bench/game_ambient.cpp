// The game screen standing still while its decoration moves: the moon turning, the shooting
// stars, the mascot idling (variant "3"), the light sweep over the score plate and the menu
// at rest. Per frame: the logic alone (undrawn), and the logic with a damage-tracked redraw
// at the headless reference size (counters: the share of frames that changed at all, and the
// pixels redrawn per frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/HeadlessGame.h"
#include "engine/render/SceneRenderer.h"
#include "support/QuietMain.h"

namespace {

const char* const Variants[] = {"1", "2", "3"};

std::unique_ptr<App::HeadlessGame> IdleGame(const char* variant, bool draws) {
  App::HeadlessGameOptions options;
  options.variant = variant;
  options.draws = draws;
  auto game = std::make_unique<App::HeadlessGame>(options);
  if (!game->Start()) return nullptr;
  // Past the start: the intro, the first sweep and the first stars are under way.
  game->RunFor(5.0);
  return game;
}

void BM_IdleFrameLogic(benchmark::State& state) {
  const char* variant = Variants[state.range(0) - 1];
  auto game = IdleGame(variant, false);
  if (!game) {
    state.SkipWithError("the game never opened input");
    return;
  }
  for (auto _ : state) game->Step();
  state.SetLabel(std::string("variant ") + variant);
}
BENCHMARK(BM_IdleFrameLogic)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

void BM_IdleFrameDrawn(benchmark::State& state) {
  const char* variant = Variants[state.range(0) - 1];
  auto game = IdleGame(variant, true);
  if (!game) {
    state.SkipWithError("the game never opened input");
    return;
  }
  game->Runner().RenderWhole();
  double pixels = 0.0, drawn = 0.0;
  for (auto _ : state) {
    game->Step();
    if (game->Runner().Render()) {
      drawn += 1.0;
      pixels += static_cast<double>(game->Runner().Renderer().LastDamagedPixels());
    }
  }
  // Frames that changed at all, and the pixels redrawn per frame (all frames counted).
  state.counters["drawn_share"] = benchmark::Counter(drawn, benchmark::Counter::kAvgIterations);
  state.counters["px_per_frame"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
  state.SetLabel(std::string("variant ") + variant + ", 1080 x 1920");
}
BENCHMARK(BM_IdleFrameDrawn)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return Bench::RunQuietly(argc, argv); }
