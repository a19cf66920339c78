// Time from process start to the first frame of the game window that takes a drag (the intro
// animation and the first rows included), measured by the program itself (--quit-when-ready)
// on SDL's dummy video driver, with a fresh store each run. Point SLIDESTACK_PROGRAM at the
// release build (build/release/src/slidestack) for the figure that matters; by default the
// program of this build tree runs.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>

#include <chrono>
#include <string>

#include "app/HeadlessGame.h"
#include "engine/log/Log.h"

namespace {

std::string Program() {
  const char* env = getenv("SLIDESTACK_PROGRAM");
  return env && *env ? env : SLIDESTACK_PROGRAM;
}

void BM_ProcessStartToInteractive(benchmark::State& state) {
  const std::string command =
      "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + Program() + "' --fresh --quit-when-ready 2>/dev/null";
  double exitSum = 0.0;
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
      state.SkipWithError("cannot start the program");
      break;
    }
    char line[256] = {};
    double ready = -1.0;
    while (fgets(line, sizeof line, pipe)) {
      double s = 0.0;
      if (sscanf(line, "interactive after %lf s", &s) == 1) ready = s;
    }
    const int status = pclose(pipe);
    exitSum += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (status != 0 || ready < 0.0) {
      state.SkipWithError("the program did not report its first interactive frame");
      break;
    }
    state.SetIterationTime(ready);
  }
  state.counters["until_exit_s"] =
      benchmark::Counter(exitSum, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ProcessStartToInteractive)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The same start headless on the virtual clock: what the machine spends (store, scene, views,
// the first rows) apart from the game time the intro takes, which the counter shows.
void BM_HeadlessStartToInteractive(benchmark::State& state) {
  double gameSeconds = 0.0;
  for (auto _ : state) {
    App::HeadlessGame game;
    if (!game.Start()) {
      state.SkipWithError("input never opened");
      break;
    }
    gameSeconds = game.GameSeconds();
  }
  state.counters["game_s"] = gameSeconds;
}
BENCHMARK(BM_HeadlessStartToInteractive)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  Engine::Log::SetLevel(Engine::Log::Level::Error);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
