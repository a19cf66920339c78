#pragma once
// One queued task: the work (an action, else a runnable) and, for a waiting worker, the event
// set once the work has run. Copies share the event, so the queue's copy wakes the worker.
#include <atomic>
#include <memory>

#include "engine/sys/Threading.h"
#include "services/Action.h"
#include "services/IRunnable.h"

namespace Trel::Tasks {

class ActionRunner {
 public:
  ActionRunner(Action action, std::shared_ptr<IRunnable> runnable, bool triggerEvent);

  // Runs the work; a failure is logged as a warning. The event is set afterwards, also after
  // a failure, so a waiting worker never hangs on a broken task.
  void Run() const;
  // Releases a waiting worker without running the work (the executor is going away).
  void Release() const;
  // Blocks until the work has run (or was released); returns at once without an event.
  void Wait() const;
  // Whether Run() has happened (on any copy).
  bool Ran() const;
  // Same action and same runnable object.
  bool SameWork(const ActionRunner& other) const;

  const Action& GetAction() const { return action; }
  const std::shared_ptr<IRunnable>& GetRunnable() const { return runnable; }
  bool HasEvent() const { return mres != nullptr; }

 private:
  Action action;
  std::shared_ptr<IRunnable> runnable;
  std::shared_ptr<Engine::Sys::ManualResetEvent> mres;
  std::shared_ptr<std::atomic<bool>> ran = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace Trel::Tasks
