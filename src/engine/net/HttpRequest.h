#pragma once
// One HTTP GET, driven without threads: Send() hands it to the shared libcurl multi
// handle and Http::PollAll(), called once per frame, moves every request forward.
// Time-outs are measured in real time (Engine::Sys::RealtimeSinceStartup), so a paused
// game (time scale 0) still gives up on a dead server.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class Http;
class World;

class HttpRequest {
 public:
  // Largest body kept; a bigger answer fails rather than filling memory.
  static constexpr std::size_t MaxBodyBytes = 8u * 1024u * 1024u;

  static std::shared_ptr<HttpRequest> Get(std::string url);
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  // Ignored (one log line) when the name or value could smuggle extra header lines.
  void SetRequestHeader(const std::string& name, const std::string& value);
  // Seconds of real time from Send() until the request gives up; 0 or less = no limit.
  void SetTimeout(double seconds) { _timeout = seconds; }
  double Timeout() const { return _timeout; }

  // Starts the transfer; a second call does nothing.
  void Send();
  // Stops the transfer; it reads as done with the error "Request aborted". Dropping the
  // last reference to a request in flight aborts it too.
  void Abort();

  const std::string& Url() const { return _url; }
  bool IsSent() const { return _sent; }
  bool IsDone() const { return _done; }
  // Empty on success; otherwise one line saying what went wrong (transport, time-out,
  // or an HTTP status of 400 and above).
  const std::string& Error() const { return _error; }
  long ResponseCode() const { return _responseCode; }
  const std::string& Text() const { return _body; }

 private:
  friend class Http;
  explicit HttpRequest(std::string url);
  void Finish(std::string error);
  static std::size_t OnData(char* data, std::size_t size, std::size_t count, void* self);

  std::string _url;
  std::vector<std::pair<std::string, std::string>> _headers;
  double _timeout = 0.0;
  double _sentAt = 0.0;
  bool _sent = false;
  bool _done = false;
  bool _tooLarge = false;
  std::string _error;
  long _responseCode = 0;
  std::string _body;
  void* _easy = nullptr;     // CURL*
  void* _headerList = nullptr;  // curl_slist*
};

// The shared transfer engine behind every HttpRequest.
class Http {
 public:
  // Moves every request in flight forward without blocking; finishes the ones that
  // completed, failed or ran out of time. Call once per frame on the main thread.
  static void PollAll();
  // Polls once per frame of this world, at the start of the frame (input phase), so
  // routines and timed calls see a finished request in the frame it finished. Call once per
  // world; the hook goes with the world.
  static void InstallFrameHook(World& world);
  // Requests sent and not yet done.
  static int ActiveCount();
  // Aborts everything in flight and frees the transfer engine.
  static void ResetState();

 private:
  friend class HttpRequest;
  static void Start(HttpRequest& request);
  static void Remove(HttpRequest& request);
};

}  // namespace Engine
