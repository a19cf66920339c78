#pragma once
// Re-raises a client's events on a facade's own events with the facade as sender, and
// unsubscribes them all when it goes: the client may outlive the facade (the factory or a
// test keeps it). Declare it after the facade's events so it goes first.
#include <functional>
#include <vector>

#include "platform/api/Event.h"

namespace MyApp::Api {

class EventRelay {
 public:
  explicit EventRelay(const void* sender) : _sender(sender) {}
  ~EventRelay() {
    for (auto& unsubscribe : _unsubscribe) unsubscribe();
  }
  EventRelay(const EventRelay&) = delete;
  EventRelay& operator=(const EventRelay&) = delete;

  template <typename T>
  void Forward(Event<T>& from, EventSource<T>& to) {
    const void* sender = _sender;
    const EventToken token = from.Subscribe([sender, &to](const void*, const T& args) {
      if (to.HasSubscribers()) to.Raise(sender, args);
    });
    _unsubscribe.push_back([&from, token] { from.Unsubscribe(token); });
  }

 private:
  const void* _sender;
  std::vector<std::function<void()>> _unsubscribe;
};

}  // namespace MyApp::Api
