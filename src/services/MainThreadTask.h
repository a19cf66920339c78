#pragma once
// Hands work from a worker thread to the main thread and waits until it has run there.
// The scene graph may only be touched on the main thread (the world's thread).
#include "services/Action.h"

namespace Engine {
class GameObject;
}

namespace Trel::Tasks {

class MainThreadExecutorComponent;

class MainThreadTask {
 public:
  // Records the main thread and puts an executor on the utility object; on another thread
  // it fails with one error line ("Initialize the class on the main thread, please!").
  // A new world gets a new executor on the next call.
  static bool Initialize();
  static bool IsMainThread();
  // On the main thread: runs the action now. On a worker: queues it and blocks until the
  // main thread has run it in its next update phase. False (one line) when the class was
  // not initialised on the main thread or the executor went away before running it.
  static bool RunTask(const Action& action);

  static Engine::GameObject* MainThreadRunnerObject();
  static MainThreadExecutorComponent* Executor();
  static void ResetState();
};

}  // namespace Trel::Tasks
