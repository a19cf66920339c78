#pragma once
// What a routine can wait for:  co_await WaitForSeconds(0.5);  co_await WaitUntil([&]{...});
// Game seconds follow the time scale (0 pauses them); real seconds follow
// Engine::Sys::RealtimeSinceStartup(). Every wait lasts at least until the next frame,
// except WaitForEndOfFrame, which resumes at the end of the current one.
#include <coroutine>
#include <functional>

#include "engine/time/Task.h"

namespace Engine {

namespace Detail {

enum class WaitKind { NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until };

struct WaitRequest {
  WaitKind kind = WaitKind::NextFrame;
  double seconds = 0.0;
  std::function<bool()> until;
};

// Parks the routine that the coroutine `h` runs in. Returns false when `h` runs outside any
// routine: the wait then cannot happen, is logged, and the coroutine goes on at once.
bool Park(PromiseBase& promise, std::coroutine_handle<> h, WaitRequest request);

template <WaitKind Kind>
struct TimedWait {
  double seconds = 0.0;
  bool await_ready() const noexcept { return false; }
  template <typename P>
  bool await_suspend(std::coroutine_handle<P> h) const {
    return Park(h.promise(), h, {Kind, seconds, {}});
  }
  void await_resume() const noexcept {}
};

}  // namespace Detail

// Seconds of game time (scaled by Time::TimeScale()).
struct WaitForSeconds : Detail::TimedWait<Detail::WaitKind::GameSeconds> {
  explicit WaitForSeconds(double s) : TimedWait{s} {}
};

// Seconds of real time, independent of the time scale.
struct WaitForSecondsRealtime : Detail::TimedWait<Detail::WaitKind::RealSeconds> {
  explicit WaitForSecondsRealtime(double s) : TimedWait{s} {}
};

// The routine phase of the next frame.
struct NextFrame : Detail::TimedWait<Detail::WaitKind::NextFrame> {};

// The end of the current frame (after late updates, before destruction and drawing).
struct WaitForEndOfFrame : Detail::TimedWait<Detail::WaitKind::EndOfFrame> {};

// Checked once per frame in the routine phase until it answers true.
// Keep it in a named variable (`WaitUntil w(pred); co_await w;`): g++ 12 destroys a lambda
// temporary written inside the co_await expression twice.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> predicate) : _predicate(std::move(predicate)) {}
  bool await_ready() const noexcept { return false; }
  template <typename P>
  bool await_suspend(std::coroutine_handle<P> h) {
    return Detail::Park(h.promise(), h, {Detail::WaitKind::Until, 0.0, std::move(_predicate)});
  }
  void await_resume() const noexcept {}

 private:
  std::function<bool()> _predicate;
};

}  // namespace Engine
