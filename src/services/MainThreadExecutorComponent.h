#pragma once
// Runs tasks that other threads hand to the main thread: taskList in the update phase,
// lateTaskList in the late-update phase, each behind its own lock.
//
// A drain takes the whole list out under the lock and runs it outside, again until the list
// stays empty: a task that queues another one (on the main thread) neither deadlocks on the
// lock nor waits a frame; its task runs in the same drain, after the ones already taken.
#include <deque>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/sys/Threading.h"
#include "services/ActionRunner.h"

namespace Trel::Tasks {

// One lockable task list; shared with MainThreadTask so workers never touch the scene graph.
class TaskQueue {
 public:
  // False when the queue is closed (its executor is gone) or the same work is queued and
  // ignoreIfExists is set; a closed queue releases the runner's waiter at once.
  bool Add(const ActionRunner& runner, bool ignoreIfExists);
  // Runs everything queued, including what the tasks queue meanwhile.
  void Drain();
  // Refuses further tasks and releases every waiting worker without running its task.
  void Close();
  std::size_t Count() const;

 private:
  mutable Engine::Sys::Mutex _mutex;
  std::deque<ActionRunner> _list;
  bool _closed = false;
};

class MainThreadExecutorComponent : public Engine::Component {
 public:
  static inline Engine::Ref<MainThreadExecutorComponent> instance;

  MainThreadExecutorComponent();
  ~MainThreadExecutorComponent() override;

  // Thread-safe.
  bool AddTask(const ActionRunner& runner, bool ignoreIfExists);
  bool AddTaskToLateUpdate(const ActionRunner& runner, bool ignoreIfExists);

  const std::shared_ptr<TaskQueue>& TaskList() const { return taskList; }
  const std::shared_ptr<TaskQueue>& LateTaskList() const { return lateTaskList; }

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<TaskQueue> taskList = std::make_shared<TaskQueue>();
  std::shared_ptr<TaskQueue> lateTaskList = std::make_shared<TaskQueue>();
};

}  // namespace Trel::Tasks
