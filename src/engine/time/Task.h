#pragma once
// Awaitable tasks on C++20 coroutines. A Task is lazy: it runs when it is started as a
// routine (Component::StartRoutine, World::StartRoutine), when another task awaits it, or
// when RunSynchronously() is called. Header-only, so window-free code can return and await
// tasks without the scheduler; the waits themselves (Waits.h) need a running world.
//
// A coroutine keeps references to its arguments, not copies: pass values, or start a
// lambda through StartRoutine(callable), which keeps the lambda alive as long as its routine.
#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

namespace Engine {

namespace Detail {
struct RoutineState;
}

template <typename T = void>
class Task;

struct PromiseBase {
  std::coroutine_handle<> continuation;
  // The routine this coroutine runs in (inherited from the awaiting task); null when it is
  // driven synchronously.
  Detail::RoutineState* routine = nullptr;
  std::exception_ptr exception;
  bool started = false;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <typename P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) const noexcept {
      auto next = h.promise().continuation;
      return next ? next : std::noop_coroutine();
    }
    void await_resume() const noexcept {}
  };

  std::suspend_always initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() const noexcept { return {}; }
  void unhandled_exception() noexcept { exception = std::current_exception(); }
};

template <typename T>
struct TaskPromise : PromiseBase {
  std::optional<T> value;
  Task<T> get_return_object() noexcept;
  template <typename U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
};

template <>
struct TaskPromise<void> : PromiseBase {
  Task<void> get_return_object() noexcept;
  void return_void() const noexcept {}
};

template <typename T>
class [[nodiscard]] Task {
 public:
  using promise_type = TaskPromise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : _h(h) {}
  Task(Task&& other) noexcept : _h(std::exchange(other._h, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      _h = std::exchange(other._h, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  // False for a default-made or moved-from task.
  bool Valid() const { return static_cast<bool>(_h); }
  bool IsDone() const { return !_h || _h.done(); }
  bool Failed() const { return _h && _h.done() && _h.promise().exception; }

  // Runs the task until it ends or first waits. Waits outside a routine do not suspend
  // (they log and go on), so a task made only of computation and awaited sub-tasks runs
  // to its end here.
  void RunSynchronously() {
    if (_h && !_h.promise().started) {
      _h.promise().started = true;
      _h.resume();
    }
  }

  // The result of a finished task; rethrows what the task threw.
  decltype(auto) Result() {
    if (!_h || !_h.done()) throw std::logic_error("Task::Result on an unfinished task");
    if (_h.promise().exception) std::rethrow_exception(_h.promise().exception);
    if constexpr (!std::is_void_v<T>) return *_h.promise().value;
  }

  // Awaiting from another task.
  bool await_ready() const noexcept { return !_h || _h.done(); }
  template <typename P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
    auto& p = _h.promise();
    p.continuation = parent;
    p.routine = parent.promise().routine;
    if (p.started) return std::noop_coroutine();  // already running elsewhere; cannot join twice
    p.started = true;
    return _h;
  }
  T await_resume() {
    if (!_h) {
      if constexpr (std::is_void_v<T>) return;
      else throw std::logic_error("awaited an empty task");
    }
    if (_h.promise().exception) std::rethrow_exception(_h.promise().exception);
    if constexpr (!std::is_void_v<T>) return std::move(*_h.promise().value);
  }

  // Gives up ownership of the coroutine (the scheduler takes it over).
  Handle Release() { return std::exchange(_h, {}); }

 private:
  void Reset() {
    if (_h) _h.destroy();
    _h = {};
  }
  Handle _h;
};

template <typename T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
  return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept {
  return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

// A task that is already finished with a value, for code that answers at once.
template <typename T>
Task<T> FromResult(T value) {
  co_return value;
}

}  // namespace Engine
