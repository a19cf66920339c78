// Start-up. The window: time from the process's start to the first frame shown and to the
// first frame that takes a drag (the splash, the intro animation and the first rows
// included), measured by the program itself (--quit-when-ready) on SDL's dummy video driver,
// with a fresh store each run; point SLIDESTACK_PROGRAM at the release build
// (build/release/src/slidestack) for the figure that matters. Headless on the virtual clock:
// what the machine spends (store, scene, views, pictures, the first rows) apart from the game
// time the intro takes, cold (a fresh process, nothing loaded: this program runs itself) and
// warm (a later start in the same process, pictures already made).
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <chrono>
#include <string>

#include "app/HeadlessGame.h"
#include "engine/log/Log.h"
#include "support/QuietMain.h"

namespace {

std::string Program() {
  const char* env = getenv("SLIDESTACK_PROGRAM");
  return env && *env ? env : SLIDESTACK_PROGRAM;
}

// Runs a command and reads the "<label> S s" lines it prints.
struct Timings {
  double firstFrame = -1.0;
  double interactive = -1.0;
  double cold = -1.0;
  int status = -1;
};
Timings RunAndRead(const std::string& command) {
  Timings t;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return t;
  char line[256] = {};
  while (fgets(line, sizeof line, pipe)) {
    double s = 0.0;
    if (sscanf(line, "first frame after %lf s", &s) == 1) t.firstFrame = s;
    if (sscanf(line, "interactive after %lf s", &s) == 1) t.interactive = s;
    if (sscanf(line, "cold start %lf s", &s) == 1) t.cold = s;
  }
  t.status = pclose(pipe);
  return t;
}

void BM_ProcessStartToInteractive(benchmark::State& state) {
  const std::string command =
      "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + Program() + "' --fresh --quit-when-ready 2>/dev/null";
  double firstFrameSum = 0.0;
  for (auto _ : state) {
    const Timings t = RunAndRead(command);
    if (t.status != 0 || t.interactive < 0.0 || t.firstFrame < 0.0) {
      state.SkipWithError("the program did not report its first frames");
      break;
    }
    firstFrameSum += t.firstFrame;
    state.SetIterationTime(t.interactive);
  }
  state.counters["first_frame_ms"] = benchmark::Counter(firstFrameSum * 1000.0, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ProcessStartToInteractive)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A first start in a fresh process: this program run again as a child that starts one game
// and prints how long it took.
void BM_HeadlessStartToInteractiveCold(benchmark::State& state) {
  const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy /proc/" + std::to_string(getpid()) +
                              "/exe --cold-start-child 2>/dev/null";
  for (auto _ : state) {
    const Timings t = RunAndRead(command);
    if (t.status != 0 || t.cold < 0.0) {
      state.SkipWithError("the child did not report its start");
      break;
    }
    state.SetIterationTime(t.cold);
  }
}
BENCHMARK(BM_HeadlessStartToInteractiveCold)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Later starts in the same process: the pictures are already made, the rest is done again.
void BM_HeadlessStartToInteractiveWarm(benchmark::State& state) {
  double gameSeconds = 0.0;
  {
    App::HeadlessGame first;  // makes the pictures
    first.Start();
  }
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
BENCHMARK(BM_HeadlessStartToInteractiveWarm)->Unit(benchmark::kMillisecond);

int ColdStartChild() {
  const auto started = std::chrono::steady_clock::now();
  App::HeadlessGame game;
  if (!game.Start()) return 1;
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
  printf("cold start %.6f s\n", took.count());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && strcmp(argv[1], "--cold-start-child") == 0) {
    Engine::Log::SetLevel(Engine::Log::Level::Error);
    return ColdStartChild();
  }
  return Bench::RunQuietly(argc, argv);
}
