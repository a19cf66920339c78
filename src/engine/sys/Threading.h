#pragma once
// The main thread and the small synchronisation pieces worker threads use to hand work to it.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Engine::Sys {

// The thread that first asked (the world's thread in practice); MarkMainThread() fixes it.
std::thread::id MainThreadId();
void MarkMainThread();
bool IsMainThread();

using Mutex = std::mutex;
using Lock = std::lock_guard<std::mutex>;

// Stays set until Reset(); every waiter passes while it is set.
class ManualResetEvent {
 public:
  explicit ManualResetEvent(bool initiallySet = false) : _set(initiallySet) {}
  void Set();
  void Reset();
  bool IsSet() const;
  void Wait() const;
  // False when the time ran out first.
  bool WaitFor(std::chrono::milliseconds timeout) const;

 private:
  mutable std::mutex _mutex;
  mutable std::condition_variable _cv;
  bool _set;
};

}  // namespace Engine::Sys
