/*
 * Lets any thread run an action on the main thread and learn whether it ran. Initialize records
 * the main thread and publishes the executor's update queue in g_state under g_mutex. RunTask then
 * either runs the action directly or queues it there and blocks until the executor drains or
 * closes the queue. Initialize has to succeed on the main thread before a worker can use RunTask.
 */
#include "services/MainThreadTask.h"

#include <memory>
#include <thread>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/sys/Threading.h"
#include "services/MainThreadExecutorComponent.h"
#include "services/Utils.h"

namespace Trel::Tasks {
namespace {

constexpr const char* MainThreadOnly = "Initialize the class on the main thread, please!";

struct State {
  bool hasMainThread = false;
  std::thread::id mainThread;
  Engine::Ref<Engine::GameObject> mainThreadRunnerObject;
  Engine::Ref<MainThreadExecutorComponent> executor;
  // The executor's update queue, for workers: they must not resolve scene handles.
  std::shared_ptr<TaskQueue> queue;
};

Engine::Sys::Mutex g_mutex;
State g_state;

}  // namespace

bool MainThreadTask::Initialize() {
  {
    Engine::Sys::Lock lock(g_mutex);
    if (g_state.hasMainThread && g_state.mainThread != std::this_thread::get_id()) {
      Engine::Log::Error("MainThreadTask: {}", MainThreadOnly);
      return false;
    }
  }
  if (!Engine::Sys::IsMainThread() || !Engine::World::Current()) {
    Engine::Log::Error("MainThreadTask: {}", MainThreadOnly);
    return false;
  }
  bool logInit = false;
  {
    Engine::Sys::Lock lock(g_mutex);
    if (!g_state.hasMainThread) {
      logInit = true;
      g_state.hasMainThread = true;
      g_state.mainThread = std::this_thread::get_id();
    }
    // An executor that is still alive is kept. After a world change the handle is empty, so the
    // code below makes a new one while the recorded thread stays.
    if (g_state.executor) return true;
  }
  if (logInit) Engine::Log::Info("Init MainThreadTask");
  // The lock is not held while the scene is changed; it is taken again just to publish the
  // results.
  Engine::GameObject* host = Trel::Utils::UtilityGameObject();
  auto* executor = host->AddComponent<MainThreadExecutorComponent>();
  Engine::Sys::Lock lock(g_mutex);
  g_state.mainThreadRunnerObject = Engine::Ref<Engine::GameObject>(host);
  g_state.executor = Engine::Ref<MainThreadExecutorComponent>(executor);
  g_state.queue = executor->TaskList();
  return true;
}

bool MainThreadTask::IsMainThread() {
  Engine::Sys::Lock lock(g_mutex);
  return g_state.hasMainThread && g_state.mainThread == std::this_thread::get_id();
}

bool MainThreadTask::RunTask(const Action& action) {
  // First use on the main thread initialises the class.
  if (!IsMainThread() && Engine::Sys::IsMainThread() && Engine::World::Current()) Initialize();
  if (IsMainThread()) {
    // Queuing here would deadlock, since this thread is the one that drains the queue. The result
    // is true even if the action throws, because Run catches and logs it.
    ActionRunner(action, nullptr, false).Run();
    return true;
  }
  std::shared_ptr<TaskQueue> queue;
  {
    Engine::Sys::Lock lock(g_mutex);
    // The copied pointer keeps the queue alive if the executor is destroyed meanwhile; Add then
    // finds it closed and returns false.
    queue = g_state.queue;
  }
  if (!queue) {
    Engine::Log::Error("MainThreadTask: {}", MainThreadOnly);
    return false;
  }
  ActionRunner runner(action, nullptr, true);
  if (!queue->Add(runner, false)) return false;
  // Waits without holding g_mutex, because the main thread needs that lock for calls such as
  // IsMainThread before it can get to this task.
  runner.Wait();
  // False when Close released the wait before the action had run.
  return runner.Ran();
}

Engine::GameObject* MainThreadTask::MainThreadRunnerObject() {
  Engine::Sys::Lock lock(g_mutex);
  return g_state.mainThreadRunnerObject.Get();
}

MainThreadExecutorComponent* MainThreadTask::Executor() {
  Engine::Sys::Lock lock(g_mutex);
  return g_state.executor.Get();
}

void MainThreadTask::ResetState() {
  Engine::Sys::Lock lock(g_mutex);
  // Forgets the thread, the handles and the queue pointer without closing the queue, so workers
  // already waiting still depend on its executor.
  g_state = State{};
}

}  // namespace Trel::Tasks
