#pragma once
// Runs routines: root tasks started on an owner (a component or an object, or none for
// world-wide ones). Owned by the World; game code reaches it through
// Component::StartRoutine / World::StartRoutine.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/Task.h"
#include "engine/time/Waits.h"

namespace Engine {

using RoutineId = std::uint64_t;
class RoutineScheduler;

namespace Detail {

struct RoutineState {
  RoutineScheduler* scheduler = nullptr;
  RoutineId id = 0;
  std::coroutine_handle<> root;     // owned
  PromiseBase* rootPromise = nullptr;
  std::coroutine_handle<> current;  // the innermost coroutine to resume
  Ref<Object> owner;
  bool hasOwner = false;
  std::shared_ptr<void> keepAlive;  // the callable a lambda routine was made from
  WaitRequest wait;
  bool parked = false;
  std::int64_t parkedFrame = 0;
  double due = 0.0;  // real-time deadline of a real-seconds wait
  bool running = false;
  bool stopped = false;
};

}  // namespace Detail

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs the task at once until its first wait. Returns 0 for an empty task.
  template <typename T>
  RoutineId Start(Task<T> task, Object* owner, std::shared_ptr<void> keepAlive = {}) {
    auto h = task.Release();
    if (!h) return 0;
    return StartHandle(h, h.promise(), owner, std::move(keepAlive));
  }

  // A lambda (or other callable) that returns a task; it is kept alive with its routine,
  // so its captures stay valid while the routine runs.
  template <typename F>
    requires std::is_invocable_v<F&>
  RoutineId StartCallable(F&& callable, Object* owner) {
    auto keep = std::make_shared<std::decay_t<F>>(std::forward<F>(callable));
    return Start((*keep)(), owner, keep);
  }

  void Stop(RoutineId id);
  void StopAllOf(const Object* owner);
  bool IsRunning(RoutineId id) const;
  std::size_t Count() const;

  // The routine phase: resumes routines whose waits are over.
  void ResumeDue(std::int64_t frame, double scaledDelta, double realNow);
  // The end-of-frame phase.
  void ResumeEndOfFrame(std::int64_t frame);
  // Ends routines whose owner is gone or that were stopped.
  void Sweep();
  void Clear();

  // Used by Detail::Park.
  void Park(Detail::RoutineState& state, std::coroutine_handle<> h, Detail::WaitRequest request);
  std::int64_t CurrentFrame() const { return _frame; }
  void BeginFrame(std::int64_t frame) { _frame = frame; }
  // A routine is running right now (its code is on the stack).
  bool Resuming() const { return _passDepth > 0; }

 private:
  RoutineId StartHandle(std::coroutine_handle<> h, PromiseBase& promise, Object* owner,
                        std::shared_ptr<void> keepAlive);
  void Resume(Detail::RoutineState& state);
  void Finish(Detail::RoutineState& state);
  void MergePending();
  bool OwnerGone(const Detail::RoutineState& state) const;

  std::vector<std::unique_ptr<Detail::RoutineState>> _routines;
  std::vector<std::unique_ptr<Detail::RoutineState>> _pending;
  RoutineId _nextId = 1;
  std::int64_t _frame = 0;
  int _passDepth = 0;
};

}  // namespace Engine
