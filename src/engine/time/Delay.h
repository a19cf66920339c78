#pragma once
// Timed calls:  Engine::Delay::Run(this, [this] { Next(); }, 0.5f);
// The action runs once after the given seconds of game time (scaled; a time scale of 0 holds
// it), in the timed-call phase of a later frame. It is dropped, silently, once its owner (a
// component or an object) is destroyed, from the moment Destroy is called. RunRealtime waits real seconds instead.
#include <functional>

#include "engine/core/Object.h"
#include "engine/time/TimedCalls.h"

namespace Engine {

class Delay {
 public:
  static TimedCallId Run(Object* owner, std::function<void()> action, double seconds);
  static TimedCallId RunRealtime(Object* owner, std::function<void()> action, double seconds);
  static void Cancel(TimedCallId id);
};

}  // namespace Engine
