#include "engine/sys/Clock.h"

#include <chrono>
#include <mutex>

namespace Engine::Sys {
namespace {

std::mutex g_mutex;
std::function<double()> g_realtime;
std::function<std::int64_t()> g_wall;

const auto g_start = std::chrono::steady_clock::now();

}  // namespace

double RealtimeSinceStartup() {
  {
    std::lock_guard lock(g_mutex);
    if (g_realtime) return g_realtime();
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_start).count();
}

void SetRealtimeSource(std::function<double()> source) {
  std::lock_guard lock(g_mutex);
  g_realtime = std::move(source);
}

std::int64_t UnixTimeMs() {
  {
    std::lock_guard lock(g_mutex);
    if (g_wall) return g_wall();
  }
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void SetWallClockSource(std::function<std::int64_t()> source) {
  std::lock_guard lock(g_mutex);
  g_wall = std::move(source);
}

ManualRealtime::ManualRealtime(double start) : _now(start) {
  SetRealtimeSource([this] { return _now; });
}

ManualRealtime::~ManualRealtime() { SetRealtimeSource(nullptr); }

}  // namespace Engine::Sys
