#pragma once
// The main of the benches that run the game: its info lines would drown the figures.
#include <benchmark/benchmark.h>

#include "engine/log/Log.h"

namespace Bench {

inline int RunQuietly(int argc, char** argv) {
  Engine::Log::SetLevel(Engine::Log::Level::Error);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace Bench
