/*
 * Carries out one task and tells a blocked thread how it ended. Run marks the task as ran and then
 * sets the event, while Release sets the event alone, so after Wait the result of Ran tells the
 * two apart.
 */
#include "services/ActionRunner.h"

#include <exception>

#include "engine/log/Log.h"

namespace Trel::Tasks {

ActionRunner::ActionRunner(Action action_, std::shared_ptr<IRunnable> runnable_, bool triggerEvent)
    : action(std::move(action_)), runnable(std::move(runnable_)) {
  if (triggerEvent) mres = std::make_shared<Engine::Sys::ManualResetEvent>(false);
}

void ActionRunner::Run() const {
  try {
    if (action) {
      action();
    } else if (runnable) {
      runnable->Run();
    }
  } catch (const std::exception& e) {
    Engine::Log::Warn("MainThreadTask: a task failed: {}", e.what());
  } catch (...) {
    Engine::Log::Warn("MainThreadTask: a task failed");
  }
  // Stored before the event is set, so a woken thread already sees true. A task that threw counts
  // as ran too.
  ran->store(true);
  if (mres) mres->Set();
}

void ActionRunner::Release() const {
  if (mres) mres->Set();
}

void ActionRunner::Wait() const {
  if (mres) mres->Wait();
}

bool ActionRunner::Ran() const { return ran->load(); }

bool ActionRunner::SameWork(const ActionRunner& other) const {
  return action == other.action && runnable == other.runnable;
}

}  // namespace Trel::Tasks
