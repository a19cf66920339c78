/*
 * Hands timed calls to the current world's timers, counted in game or real seconds. Adding one
 * needs the main thread and a current world; without either, the call is logged and dropped.
 */
#include "engine/time/Delay.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/sys/Threading.h"

namespace Engine {

namespace {
TimedCallId Add(Object* owner, std::function<void()> action, double seconds, bool realtime) {
  if (!Sys::IsMainThread()) {
    Log::Error("Delay::Run from a worker thread; the call is dropped (hand it to the main thread)");
    // The action is discarded without running, and 0 stands in for the id.
    return 0;
  }
  World* world = World::Current();
  if (!world) {
    Log::Error("Delay::Run without a world; the call is dropped");
    return 0;
  }
  return world->Timers().Add(owner, std::move(action), seconds, realtime);
}
}  // namespace

TimedCallId Delay::Run(Object* owner, std::function<void()> action, double seconds) {
  return Add(owner, std::move(action), seconds, false);
}

TimedCallId Delay::RunRealtime(Object* owner, std::function<void()> action, double seconds) {
  return Add(owner, std::move(action), seconds, true);
}

void Delay::Cancel(TimedCallId id) {
  // Without a current world this does nothing and logs nothing.
  if (World* world = World::Current()) world->Timers().Cancel(id);
}

}  // namespace Engine
