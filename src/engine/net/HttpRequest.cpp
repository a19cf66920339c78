/*
 * Runs HTTP GETs on one libcurl multi handle shared by all requests. Start builds an easy handle
 * that points back at its request, PollAll advances the transfers and turns each outcome into an
 * error text, and Remove detaches a request from libcurl. The active list holds plain pointers and
 * owns nothing, which is why the request's destructor calls Remove. The shared state has no lock,
 * so everything here belongs on one thread.
 */
#include "engine/net/HttpRequest.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/sys/Clock.h"

namespace Engine {
namespace {

struct State {
  CURLM* multi = nullptr;
  std::vector<HttpRequest*> active;
  bool globalInit = false;
};

State& S() {
  static State state;
  return state;
}

// Created on first use, and again after ResetState has freed it; the global libcurl set-up is done
// once.
CURLM* Multi() {
  State& s = S();
  if (!s.globalInit) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    s.globalInit = true;
  }
  if (!s.multi) s.multi = curl_multi_init();
  return s.multi;
}

// A NUL counts too, because the header line is handed to libcurl as a C string and would end
// there.
bool HasLineBreak(const std::string& text) {
  return text.find_first_of("\r\n") != std::string::npos || text.find('\0') != std::string::npos;
}

}  // namespace

// The constructor is private, so std::make_shared cannot reach it.
std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url) {
  return std::shared_ptr<HttpRequest>(new HttpRequest(std::move(url)));
}

HttpRequest::HttpRequest(std::string url) : _url(std::move(url)) {}

// The transfer uses the header list, so it is detached before the list is freed.
HttpRequest::~HttpRequest() {
  Http::Remove(*this);
  if (_headerList) curl_slist_free_all(static_cast<curl_slist*>(_headerList));
}

void HttpRequest::SetRequestHeader(const std::string& name, const std::string& value) {
  if (name.empty() || name.find(':') != std::string::npos || HasLineBreak(name) || HasLineBreak(value)) {
    Log::Warn("http: header '{}' ignored (empty name, colon or line break)", name);
    return;
  }
  if (_sent) {
    Log::Warn("http: header '{}' set after Send() ignored", name);
    return;
  }
  // Setting a name again replaces its value. The comparison is exact, so "Accept" and "accept" are
  // kept as two headers.
  for (auto& [n, v] : _headers) {
    if (n == name) {
      v = value;
      return;
    }
  }
  _headers.emplace_back(name, value);
}

void HttpRequest::Send() {
  if (_sent) return;
  _sent = true;
  _sentAt = Sys::RealtimeSinceStartup();
  Http::Start(*this);
}

void HttpRequest::Abort() {
  // A finished request keeps its result and error.
  if (_done) return;
  Http::Remove(*this);
  Finish("Request aborted");
}

void HttpRequest::Finish(std::string error) {
  _done = true;
  _error = std::move(error);
}

std::size_t HttpRequest::OnData(char* data, std::size_t size, std::size_t count, void* self) {
  auto* request = static_cast<HttpRequest*>(self);
  const std::size_t bytes = size * count;
  // A body of exactly 8388608 bytes still fits; one byte more fails. The flag lets PollAll tell
  // this case from other write errors.
  if (request->_body.size() + bytes > MaxBodyBytes) {
    request->_tooLarge = true;
    return 0;  // makes libcurl stop with a write error
  }
  request->_body.append(data, bytes);
  return bytes;
}

void Http::Start(HttpRequest& request) {
  CURLM* multi = Multi();
  CURL* easy = curl_easy_init();
  if (!multi || !easy) {
    if (easy) curl_easy_cleanup(easy);
    Log::Error("http: cannot start a transfer for {}", request._url);
    request.Finish("Cannot start the transfer");
    return;
  }
  curl_slist* headers = nullptr;
  for (const auto& [name, value] : request._headers) {
    // "Name;" is libcurl's way to send a header with an empty value.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    headers = curl_slist_append(headers, line.c_str());
  }
  // libcurl does not copy the header list, so the request keeps it until its destructor.
  request._headerList = headers;
  curl_easy_setopt(easy, CURLOPT_URL, request._url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  // No signals: the game has its own handlers and libcurl's time-outs must not raise SIGALRM.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are held to the same two protocols, so a server cannot send the transfer on to a
  // file: address.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpRequest::OnData);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request);
  // PollAll gets from a finished easy handle back to its request through this pointer.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &request);
  if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    Log::Error("http: cannot queue the transfer for {}", request._url);
    request.Finish("Cannot start the transfer");
    return;
  }
  // Set only once the handle is queued, so after a failed start Remove finds nothing to clean up
  // twice.
  request._easy = easy;
  S().active.push_back(&request);
}

// May be called repeatedly, since the handle is cleared at the end. libcurl wants an easy handle
// taken out of the multi handle before it is cleaned up.
void Http::Remove(HttpRequest& request) {
  State& s = S();
  s.active.erase(std::remove(s.active.begin(), s.active.end(), &request), s.active.end());
  if (request._easy) {
    auto* easy = static_cast<CURL*>(request._easy);
    if (s.multi) curl_multi_remove_handle(s.multi, easy);
    curl_easy_cleanup(easy);
    request._easy = nullptr;
  }
}

void Http::PollAll() {
  State& s = S();
  if (!s.multi || s.active.empty()) return;
  int running = 0;
  curl_multi_perform(s.multi, &running);

  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(s.multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    HttpRequest* request = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&request));
    if (!request) continue;
    // The result and status are read before Remove, which frees the easy handle and makes the
    // message invalid.
    const CURLcode result = message->data.result;
    long code = 0;
    curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &code);
    request->_responseCode = code;
    Remove(*request);
    // Tested first, because an oversized body also arrives as a failed result and would get
    // libcurl's general write error text.
    if (request->_tooLarge) {
      request->Finish("Response too large");
    } else if (result != CURLE_OK) {
      request->Finish(curl_easy_strerror(result));
    } else if (code >= 400) {
      // To libcurl a 404 is a completed transfer, so the status is turned into an error here; the
      // body stays readable.
      request->Finish("HTTP/1.1 " + std::to_string(code));
    } else {
      request->Finish("");
    }
  }

  // Time-outs come after completions, so an answer that arrives in this poll wins over a limit
  // reached in it. With a 5 second limit and a start at 10.0, the first poll at 15.0 or later
  // gives up.
  const double now = Sys::RealtimeSinceStartup();
  // Copy: finishing a request removes it from the list.
  const std::vector<HttpRequest*> pending = s.active;
  for (HttpRequest* request : pending) {
    if (request->_timeout > 0.0 && now - request->_sentAt >= request->_timeout) {
      Remove(*request);
      request->Finish("Request timeout");
    }
  }
}

void Http::InstallFrameHook(World& world) { world.AddFrameHook(FramePhase::Input, [] { PollAll(); }); }

int Http::ActiveCount() { return static_cast<int>(S().active.size()); }

void Http::ResetState() {
  State& s = S();
  const std::vector<HttpRequest*> pending = s.active;
  // Aborting detaches each easy handle while the multi handle still exists; only then is that one
  // freed.
  for (HttpRequest* request : pending) request->Abort();
  if (s.multi) {
    curl_multi_cleanup(s.multi);
    s.multi = nullptr;
  }
}

}  // namespace Engine
