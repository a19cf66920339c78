#include "engine/sys/Threading.h"


namespace Engine::Sys {

namespace {
std::mutex g_mutex;
std::thread::id g_main;
bool g_known = false;
}  // namespace

std::thread::id MainThreadId() {
  std::lock_guard lock(g_mutex);
  if (!g_known) {
    g_main = std::this_thread::get_id();
    g_known = true;
  }
  return g_main;
}

void MarkMainThread() {
  std::lock_guard lock(g_mutex);
  g_main = std::this_thread::get_id();
  g_known = true;
}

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
  _cv.wait(lock, [&] { return _set; });
}

bool ManualResetEvent::WaitFor(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(_mutex);
  return _cv.wait_for(lock, timeout, [&] { return _set; });
}

}  // namespace Engine::Sys
