#pragma once
// A small typed multicast delegate: subscribers are called in the order they subscribed and
// can leave (or join) while an event is being raised; a leaver is not called again, a joiner
// waits for the next raise.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Trel {

using EventToken = std::uint64_t;

template <typename... Args>
class TouchEvent {
 public:
  using Handler = std::function<void(Args...)>;

  // Answers the token to unsubscribe with; an empty handler gets 0 and is not kept.
  EventToken Subscribe(Handler handler) {
    if (!handler) return 0;
    const EventToken token = ++_lastToken;
    _handlers.push_back({token, std::move(handler)});
    return token;
  }
  // Unknown or already removed tokens are ignored.
  void Unsubscribe(EventToken token) {
    for (auto& entry : _handlers) {
      if (entry.token == token) entry.token = 0;
    }
    if (_raising == 0) Compact();
  }

  void Invoke(Args... args) {
    ++_raising;
    const std::size_t count = _handlers.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (_handlers[i].token == 0) continue;
      // A copy, so a handler that unsubscribes itself keeps its own closure alive.
      Handler handler = _handlers[i].handler;
      handler(args...);
    }
    if (--_raising == 0) Compact();
  }

  int Count() const {
    int n = 0;
    for (const auto& entry : _handlers) n += entry.token != 0 ? 1 : 0;
    return n;
  }
  void Clear() {
    for (auto& entry : _handlers) entry.token = 0;
    if (_raising == 0) Compact();
  }

 private:
  struct Entry {
    EventToken token;
    Handler handler;
  };
  void Compact() {
    std::erase_if(_handlers, [](const Entry& e) { return e.token == 0; });
  }

  std::vector<Entry> _handlers;
  EventToken _lastToken = 0;
  int _raising = 0;
};

}  // namespace Trel
