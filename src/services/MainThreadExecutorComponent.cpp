/*
 * Moves tasks from worker threads to the main thread through two locked queues. Add appends under
 * the lock, Update and LateUpdate drain their own queue, and closing a queue wakes the threads
 * still waiting on it. Tasks run and waiters are released outside the lock.
 */
#include "services/MainThreadExecutorComponent.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace Trel::Tasks {

bool TaskQueue::Add(const ActionRunner& runner, bool ignoreIfExists) {
  {
    // The closed check and the append share one lock, so a task either gets in before Close, which
    // then releases it, or is refused here.
    Engine::Sys::Lock lock(_mutex);
    if (!_closed) {
      if (ignoreIfExists) {
        for (const ActionRunner& queued : _list) {
          // The runner is not released here, so a caller must not wait on it after false. Work
          // already taken out by Drain is no longer in the list and does not count as a duplicate.
          if (queued.SameWork(runner)) return false;
        }
      }
      _list.push_back(runner);
      return true;
    }
  }
  Engine::Log::Warn("MainThreadTask: the executor is gone; a task was dropped");
  runner.Release();
  return false;
}

void TaskQueue::Drain() {
  for (;;) {
    std::deque<ActionRunner> batch;
    {
      Engine::Sys::Lock lock(_mutex);
      batch.swap(_list);
    }
    // If task A queues B, the first pass runs A, the second runs B and the third finds nothing and
    // ends. A task that always queues itself again would keep this loop going for ever.
    if (batch.empty()) return;
    for (const ActionRunner& runner : batch) runner.Run();
  }
}

void TaskQueue::Close() {
  std::deque<ActionRunner> left;
  {
    Engine::Sys::Lock lock(_mutex);
    _closed = true;
    left.swap(_list);
  }
  if (!left.empty()) Engine::Log::Warn("MainThreadTask: {} queued task(s) dropped with the executor", left.size());
  for (const ActionRunner& runner : left) runner.Release();
}

std::size_t TaskQueue::Count() const {
  Engine::Sys::Lock lock(_mutex);
  return _list.size();
}

MainThreadExecutorComponent::MainThreadExecutorComponent() = default;

MainThreadExecutorComponent::~MainThreadExecutorComponent() {
  // Also when the world goes without a destruction phase: no worker may wait for ever.
  taskList->Close();
  lateTaskList->Close();
}

bool MainThreadExecutorComponent::AddTask(const ActionRunner& runner, bool ignoreIfExists) {
  return taskList->Add(runner, ignoreIfExists);
}

bool MainThreadExecutorComponent::AddTaskToLateUpdate(const ActionRunner& runner, bool ignoreIfExists) {
  return lateTaskList->Add(runner, ignoreIfExists);
}

void MainThreadExecutorComponent::Start() {
  // The first live component to start keeps the role; a later one removes itself and leaves
  // instance untouched.
  if (MainThreadExecutorComponent* current = instance.Get(); current && current != this) {
    Engine::World::Get().Destroy(this);  // this component only; the object may host others
    return;
  }
  instance = Engine::Ref<MainThreadExecutorComponent>(this);
}

void MainThreadExecutorComponent::Update() { taskList->Drain(); }

void MainThreadExecutorComponent::LateUpdate() { lateTaskList->Drain(); }

void MainThreadExecutorComponent::OnDestroy() {
  // The destructor closes both queues again, which is harmless because the lists are empty by
  // then.
  taskList->Close();
  lateTaskList->Close();
}

}  // namespace Trel::Tasks
