#pragma once
// Process-wide clocks. Real time is monotonic seconds since start; wall time is the
// calendar clock. Both can be driven by hand (headless runs, tests) so that anything
// timed in real time (store flushes, SDK delays, HTTP time-outs) stays deterministic.
#include <cstdint>
#include <functional>

namespace Engine::Sys {

// Seconds since the process started (or the manual source's value).
double RealtimeSinceStartup();
// nullptr restores the steady clock.
void SetRealtimeSource(std::function<double()> source);

// Seconds of the real clock since the operating system started this process (dynamic
// loading and static set-up included), never a manual source: for start-up timings. Where
// the system does not say when the process started, or the process ran something else
// before it exec'd this program, since the engine was loaded.
double SecondsSinceProcessStart();
// The choice it makes between the two readings (seconds since the process started, since
// the engine was loaded).
double FromProcessStart(double sinceProcessStart, double sinceLoad);

// Milliseconds since the Unix epoch, UTC (or the manual source's value).
std::int64_t UnixTimeMs();
void SetWallClockSource(std::function<std::int64_t()> source);

// A hand-driven real-time source; installs itself while it lives.
class ManualRealtime {
 public:
  explicit ManualRealtime(double start = 0.0);
  ~ManualRealtime();
  ManualRealtime(const ManualRealtime&) = delete;
  ManualRealtime& operator=(const ManualRealtime&) = delete;
  void Advance(double seconds) { _now += seconds; }
  void Set(double seconds) { _now = seconds; }
  double Now() const { return _now; }

 private:
  double _now;
};

}  // namespace Engine::Sys
