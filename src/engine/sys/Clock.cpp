#include "engine/sys/Clock.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>

#if defined(__linux__)
#include <unistd.h>
#endif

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

double FromProcessStart(double sinceProcessStart, double sinceLoad) {
  if (sinceProcessStart < sinceLoad) return sinceLoad;
  // Loading and setting up the program takes well under this; more means the process ran
  // something else before it became this program (a launcher script that builds, then execs
  // the game, keeps its process and so its start time), and that time is not ours.
  constexpr double LongestLoad = 2.0;
  return sinceProcessStart - sinceLoad > LongestLoad ? sinceLoad : sinceProcessStart;
}

double SecondsSinceProcessStart() {
  const double sinceLoad = std::chrono::duration<double>(std::chrono::steady_clock::now() - g_start).count();
#if defined(__linux__)
  // Field 22 of /proc/self/stat: the start in clock ticks since boot (the same origin as
  // CLOCK_BOOTTIME). A tick is 10 ms, so this is at most a tick long, never short.
  std::FILE* f = std::fopen("/proc/self/stat", "r");
  if (f == nullptr) return sinceLoad;
  char buffer[1024] = {};
  const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
  std::fclose(f);
  buffer[n] = '\0';
  const char* p = std::strrchr(buffer, ')');  // the command name may hold spaces
  unsigned long long startTicks = 0;
  if (p == nullptr ||
      std::sscanf(p + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu",
                  &startTicks) != 1)
    return sinceLoad;
  const long ticksPerSecond = sysconf(_SC_CLK_TCK);
  timespec now{};
  if (ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return sinceLoad;
  const double elapsed = static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9 -
                         static_cast<double>(startTicks) / static_cast<double>(ticksPerSecond);
  return FromProcessStart(elapsed, sinceLoad);
#else
  return sinceLoad;
#endif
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
