/*
 * Holds one-shot calls in a list that Process walks, running those whose wait is over. Game-time
 * calls carry a remainder that shrinks, real-time calls a fixed deadline. Cancelled and finished
 * calls are only marked done and erased after the walk, and calls added meanwhile go to _pending,
 * so Add cannot reallocate the list under the loop.
 */
#include "engine/time/TimedCalls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Boundary.h"
#include "engine/log/Log.h"
#include "engine/sys/Clock.h"

namespace Engine {

namespace {
// Absorbs rounding: repeated subtraction of 1/60 may leave a tiny rest above 0, which would cost
// the call one more frame.
constexpr double Epsilon = 1e-7;
}

TimedCallId TimedCalls::Add(Object* owner, std::function<void()> action, double seconds, bool realtime) {
  // Ids start at 1, so 0 matches no call.
  if (!action) return 0;
  if (!std::isfinite(seconds) || seconds < 0.0) {
    Log::Warn("Timed call with a wait of {} s runs after 0 s", seconds);
    seconds = 0.0;
  }
  Call c;
  c.id = _nextId++;
  c.owner = Ref<Object>(owner);
  c.hasOwner = owner != nullptr;
  c.realtime = realtime;
  c.addedFrame = _frame;
  c.remaining = seconds;
  c.due = realtime ? Sys::RealtimeSinceStartup() + seconds : 0.0;
  c.action = std::move(action);
  const TimedCallId id = c.id;
  (_processing ? _pending : _calls).push_back(std::move(c));
  return id;
}

void TimedCalls::Cancel(TimedCallId id) {
  for (auto* list : {&_calls, &_pending}) {
    for (auto& c : *list) {
      if (c.id == id) c.done = true;
    }
  }
}

bool TimedCalls::IsPending(TimedCallId id) const {
  for (const auto* list : {&_calls, &_pending}) {
    for (const auto& c : *list) {
      if (c.id == id) return !Dead(c);
    }
  }
  return false;
}

std::size_t TimedCalls::Count() const {
  std::size_t n = 0;
  for (const auto* list : {&_calls, &_pending}) {
    for (const auto& c : *list) n += Dead(c) ? 0 : 1;
  }
  return n;
}

void TimedCalls::Process(std::int64_t frame, double scaledDelta, double realNow) {
  _frame = frame;
  _processing = true;
  for (std::size_t i = 0; i < _calls.size(); ++i) {
    Call& c = _calls[i];
    if (Dead(c) || c.addedFrame >= frame) continue;
    bool due;
    if (c.realtime) {
      due = realNow + Epsilon >= c.due;
    } else {
      c.remaining -= scaledDelta;
      due = c.remaining <= Epsilon;
    }
    if (!due) continue;
    // Set before the action runs, so IsPending already answers false inside it.
    c.done = true;
    // The action may add calls (they go to _pending), so run a moved-out copy.
    auto action = std::move(c.action);
    Guarded(action, [] { return std::string("Timed call"); });
  }
  _processing = false;
  // Calls whose owner is gone are dropped here too, even if they were not yet due.
  std::erase_if(_calls, [&](const Call& c) { return Dead(c); });
  for (auto& c : _pending) _calls.push_back(std::move(c));
  _pending.clear();
}

void TimedCalls::Clear() {
  _calls.clear();
  _pending.clear();
}

}  // namespace Engine
