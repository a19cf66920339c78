#pragma once
// A typed multicast event in the C# manner: handlers get the raising object as sender and the
// record. Subscribing and unsubscribing are safe from any thread: the handler list is
// copy-on-write, and a raise calls the list it found when it started, so a handler that
// leaves during a raise is still called in that raise and one that joins waits for the next.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace MyApp::Api {

using EventToken = std::uint64_t;

template <typename T>
class Event {
 public:
  using Handler = std::function<void(const void* sender, const T& args)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // The token to unsubscribe with; an empty handler is not kept and gets 0.
  EventToken Subscribe(Handler handler) {
    if (!handler) return 0;
    const EventToken token = NextToken();
    auto entry = std::make_shared<const Entry>(Entry{token, std::move(handler)});
    std::lock_guard lock(_mutex);
    auto list = std::make_shared<List>(_list ? *_list : List{});
    list->push_back(std::move(entry));
    _list = std::move(list);
    return token;
  }
  // Unknown tokens are ignored.
  void Unsubscribe(EventToken token) {
    std::lock_guard lock(_mutex);
    if (!_list) return;
    auto list = std::make_shared<List>(*_list);
    std::erase_if(*list, [token](const auto& e) { return e->token == token; });
    _list = std::move(list);
  }
  int Count() const {
    std::lock_guard lock(_mutex);
    return _list ? static_cast<int>(_list->size()) : 0;
  }
  bool HasSubscribers() const { return Count() > 0; }

 protected:
  void Raise(const void* sender, const T& args) const {
    std::shared_ptr<const List> snapshot;
    {
      std::lock_guard lock(_mutex);
      snapshot = _list;
    }
    if (!snapshot) return;
    for (const auto& entry : *snapshot) entry->handler(sender, args);
  }
  void ClearAll() {
    std::lock_guard lock(_mutex);
    _list.reset();
  }

 private:
  struct Entry {
    EventToken token;
    Handler handler;
  };
  using List = std::vector<std::shared_ptr<const Entry>>;

  static EventToken NextToken() {
    static std::atomic<EventToken> last{0};
    return ++last;
  }

  mutable std::mutex _mutex;
  std::shared_ptr<const List> _list;
};

// The owner's side of an event: only the owner raises it.
template <typename T>
class EventSource : public Event<T> {
 public:
  using Event<T>::Raise;
  void Clear() { this->ClearAll(); }
};

}  // namespace MyApp::Api
