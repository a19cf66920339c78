/*
 * Keeps one process-wide main-thread id, claimed by the first thread to ask or set outright by
 * MarkMainThread, and implements an event as a mutex-guarded flag announced through a condition
 * variable.
 */
#include "engine/sys/Threading.h"

#include <atomic>


namespace Engine::Sys {

namespace {
// A default id means "not fixed yet": the first thread to ask becomes the main thread.
std::atomic<std::thread::id> g_main{};
}  // namespace

std::thread::id MainThreadId() {
  std::thread::id known = g_main.load();
  if (known == std::thread::id{}) {
    const std::thread::id me = std::this_thread::get_id();
    if (g_main.compare_exchange_strong(known, me)) return me;
  }
  // A thread that loses the race also ends here with the winner's id, because a failed
  // compare_exchange_strong writes the stored value into known.
  return known;
}

void MarkMainThread() { g_main.store(std::this_thread::get_id()); }

bool IsMainThread() { return MainThreadId() == std::this_thread::get_id(); }

void ManualResetEvent::Set() {
  {
    std::lock_guard lock(_mutex);
    _set = true;
  }
  _cv.notify_all();
}

void ManualResetEvent::Reset() {
  std::lock_guard lock(_mutex);
  _set = false;
}

bool ManualResetEvent::IsSet() const {
  std::lock_guard lock(_mutex);
  return _set;
}

void ManualResetEvent::Wait() const {
  std::unique_lock lock(_mutex);
  // The predicate lets an already set event pass at once and sends spurious wake-ups back to
  // waiting.
  _cv.wait(lock, [&] { return _set; });
}

bool ManualResetEvent::WaitFor(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(_mutex);
  return _cv.wait_for(lock, timeout, [&] { return _set; });
}

}  // namespace Engine::Sys
