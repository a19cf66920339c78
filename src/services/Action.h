#pragma once
// A piece of work that knows what it is: two Actions are equal when they call the same
// function, or the same method on the same object, so a queue can refuse a duplicate.
// An Action made from any other callable is equal only to its own copies.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>

namespace Trel::Tasks {

class Action {
 public:
  Action() = default;
  Action(std::nullptr_t) {}
  template <typename T>
  Action(T* target, void (T::*method)()) : _call([target, method] { (target->*method)(); }), _target(target),
                                           _type(typeid(T)) {
    static_assert(sizeof(method) <= sizeof(_method), "member pointer too large");
    std::memcpy(_method.data(), &method, sizeof(method));
  }
  // A plain function (or a lambda without captures) is identified by its function; any other
  // callable only by this Action and its copies.
  template <typename F>
    requires(std::is_invocable_v<F&> && !std::is_same_v<std::remove_cvref_t<F>, Action> &&
             !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t>)
  Action(F&& callable) : _call(std::forward<F>(callable)) {
    if constexpr (std::is_convertible_v<F, void (*)()>) {
      _target = reinterpret_cast<const void*>(static_cast<void (*)()>(callable));
    } else {
      _identity = std::make_shared<char>();
      _target = _identity.get();
    }
  }

  explicit operator bool() const { return static_cast<bool>(_call); }
  void operator()() const { _call(); }

  friend bool operator==(const Action& a, const Action& b) {
    if (!a._call || !b._call) return !a._call && !b._call;
    return a._target == b._target && a._type == b._type && a._method == b._method;
  }

 private:
  std::function<void()> _call;
  std::shared_ptr<char> _identity;
  const void* _target = nullptr;
  std::type_index _type = typeid(void);
  std::array<unsigned char, 2 * sizeof(void*)> _method{};
};

}  // namespace Trel::Tasks
