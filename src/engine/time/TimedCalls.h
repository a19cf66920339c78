#pragma once
// Calls that run once after a wait, owned by the World. Game code uses Delay::Run.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

using TimedCallId = std::uint64_t;

class TimedCalls {
 public:
  // owner may be null (the call then lives as long as the world).
  TimedCallId Add(Object* owner, std::function<void()> action, double seconds, bool realtime);
  void Cancel(TimedCallId id);
  bool IsPending(TimedCallId id) const;
  std::size_t Count() const;

  // The timed-call phase: game calls count down by the scaled delta, starting with the frame
  // after the one that added them; real calls fire once real time reaches their deadline.
  void Process(std::int64_t frame, double scaledDelta, double realNow);
  void Clear();
  void BeginFrame(std::int64_t frame) { _frame = frame; }

 private:
  struct Call {
    TimedCallId id = 0;
    Ref<Object> owner;
    bool hasOwner = false;
    bool realtime = false;
    bool done = false;
    std::int64_t addedFrame = 0;
    double remaining = 0.0;  // game seconds left
    double due = 0.0;        // real-time deadline
    std::function<void()> action;
  };
  // An owner marked for destruction counts as gone: its calls never run again.
  bool Dead(const Call& c) const {
    if (c.done) return true;
    if (!c.hasOwner) return false;
    const Object* o = c.owner.Get();
    return !o || o->IsDestroying();
  }

  std::vector<Call> _calls;
  std::vector<Call> _pending;  // added while Process runs
  bool _processing = false;
  TimedCallId _nextId = 1;
  std::int64_t _frame = 0;
};

}  // namespace Engine
