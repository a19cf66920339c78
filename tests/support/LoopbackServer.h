#pragma once
// An HTTP server on 127.0.0.1 inside the test process (cpp-httplib), on a free port, for every
// test that needs a real peer for the HTTP client. The test adds its routes; "/hold" is always
// there: it keeps each request open (counted) until the server goes away, for time-outs and
// aborts.
//
//   LoopbackServer server([](httplib::Server& s) {
//     s.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
//   });
//   auto request = Engine::HttpRequest::Get(server.Url("/hello"));
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace TestSupport {

class LoopbackServer {
 public:
  explicit LoopbackServer(const std::function<void(httplib::Server&)>& routes) {
    if (routes) routes(_server);
    _server.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(_mutex);
      ++_held;
      _cv.notify_all();
      // The server's end releases it; the bound only keeps a forgotten request from holding a
      // thread for ever. Tests count on no answer while they look (a time-out 10 s of the
      // client's clock away, however long that takes on a loaded machine), so it is long.
      _cv.wait_for(lock, std::chrono::seconds(120), [this] { return _release; });
      res.set_content("late", "text/plain");
    });
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    // Debian's cpp-httplib has no wait_until_ready().
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!_server.is_running() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ~LoopbackServer() {
    {
      std::lock_guard lock(_mutex);
      _release = true;
    }
    _cv.notify_all();
    _server.stop();
    _thread.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
  int Port() const { return _port; }

  // Runs poll (the client's frame work) until `count` /hold requests are being held, so they are
  // surely in flight; false after 5 s.
  bool WaitUntilHeld(int count, const std::function<void()>& poll) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
      if (poll) poll();
      std::unique_lock lock(_mutex);
      if (_cv.wait_for(lock, std::chrono::milliseconds(1), [&] { return _held >= count; })) return true;
    }
    return false;
  }

 private:
  httplib::Server _server;
  std::thread _thread;
  int _port = 0;
  std::mutex _mutex;
  std::condition_variable _cv;
  int _held = 0;
  bool _release = false;
};

}  // namespace TestSupport
