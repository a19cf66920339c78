/*
 * Sends HTTP requests to a server on the loopback interface and checks how they end: with a body,
 * an error, a timeout, an abort or by being dropped. The tests move the transfers forward by
 * calling Http::PollAll, or by stepping a world that has the frame hook installed. Loops that wait
 * for an answer have a wall-clock limit, so a stuck transfer fails instead of hanging. The set of
 * active requests is global, so the fixture resets it around each test, and ActiveCount shows
 * whether a request has left it.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/net/HttpRequest.h"
#include "engine/sys/Clock.h"
#include "support/LoopbackServer.h"

namespace {

using Engine::Http;
using Engine::HttpRequest;

// The client's peer: a loopback server with its routes; /hold waits until the server goes.
class LoopbackServer {
 public:
  std::string Url(const std::string& path) const { return _server.Url(path); }
  int Port() const { return _server.Port(); }
  // Polls until `count` /hold handlers wait, so the requests are surely in flight.
  bool PollUntilHeld(int count) { return _server.WaitUntilHeld(count, [] { Http::PollAll(); }); }

 private:
  // Handed to the support server when it is constructed. The /hold route is not registered here,
  // so it has to come from that server.
  static void Routes(httplib::Server& s) {
    s.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello body", "text/plain"); });
    s.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
      // The bars keep the three fields apart even when some are missing: a request with none of
      // them gets "||" back.
      res.set_content(req.get_header_value("Content-Type") + "|" + req.get_header_value("X-Token") + "|" +
                          req.get_param_value("ran"),
                      "text/plain");
    });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("nope", "text/plain");
    });
    s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      // 1024 bytes over the client's limit, which must end the request with an error rather than a
      // cut-off body.
      res.set_content(std::string(HttpRequest::MaxBodyBytes + 1024, 'x'), "text/plain");
    });
  }

  TestSupport::LoopbackServer _server{Routes};
};

// A port nobody listens on: bound, never listened, released.
int ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed address leaves the port at 0, which asks the system to pick a free one; getsockname
  // then reads back the choice.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  // Socket addresses hold the port in network byte order.
  return ntohs(address.sin_port);
}

// Polls like the frame loop would, until done or a wall-clock limit (independent of
// any manual real-time source a test installs).
bool PollUntilDone(const HttpRequest& request, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
    Http::PollAll();
    // The pause keeps the loop from spinning and leaves the server's thread time to answer.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Asking again tells the two ways out of the loop apart: after the time limit this is false and
  // the caller's assertion fails.
  return request.IsDone();
}

class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override { Http::ResetState(); }
  void TearDown() override { Http::ResetState(); }
  // As a member it is built before SetUp and destroyed after TearDown, so both resets run while
  // the server exists.
  LoopbackServer server;
};

TEST_F(HttpTest, GetReturnsBodyAndCode) {
  auto request = HttpRequest::Get(server.Url("/hello"));
  // A request that was never sent does not count as done.
  EXPECT_FALSE(request->IsDone());
  request->Send();
  EXPECT_EQ(Http::ActiveCount(), 1);
  ASSERT_TRUE(PollUntilDone(*request));
  EXPECT_EQ(request->Error(), "");
  EXPECT_EQ(request->ResponseCode(), 200);
  EXPECT_EQ(request->Text(), "hello body");
  EXPECT_EQ(Http::ActiveCount(), 0);
}

TEST_F(HttpTest, HeadersAndQueryReachTheServer) {
  auto request = HttpRequest::Get(server.Url("/echo?platform=0&version=1&ran=1750000000"));
  request->SetRequestHeader("Content-Type", "application/json");
  request->SetRequestHeader("X-Token", "first");
  request->SetRequestHeader("X-Token", "second");  // replaces, never duplicates
  request->Send();
  ASSERT_TRUE(PollUntilDone(*request));
  EXPECT_EQ(request->Text(), "application/json|second|1750000000");
}

TEST_F(HttpTest, HeaderThatWouldInjectLinesIsRefused) {
  Engine::Log::Capture capture;
  auto request = HttpRequest::Get(server.Url("/echo"));
  // CR LF ends a header line, so this value would put a second header into the request.
  request->SetRequestHeader("X-Token", "a\r\nX-Evil: 1");
  // A colon separates name and value, so it cannot be part of a name.
  request->SetRequestHeader("Bad:Name", "v");
  EXPECT_EQ(capture.Count("ignored"), 2);
  request->Send();
  ASSERT_TRUE(PollUntilDone(*request));
  // Neither header was stored, so the server saw three empty fields.
  EXPECT_EQ(request->Text(), "||");
}

TEST_F(HttpTest, FailuresAreDoneWithAnErrorText) {
  const int closedPort = ClosedPort();
  // An empty errorPart asks for some error text without fixing its wording.
  struct Case {
    std::string url;
    std::string errorPart;
  } cases[] = {
      {server.Url("/missing"), "404"},
      {server.Url("/big"), "too large"},
      {"http://127.0.0.1:" + std::to_string(closedPort) + "/x", ""},
      {"not a url at all", ""},
      {"file:///etc/passwd", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    auto request = HttpRequest::Get(c.url);
    request->Send();
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_FALSE(request->Error().empty());
    // The part is searched for rather than compared whole, so the message may say more than that.
    if (!c.errorPart.empty()) {
      EXPECT_NE(request->Error().find(c.errorPart), std::string::npos) << request->Error();
    }
  }
  EXPECT_EQ(Http::ActiveCount(), 0);
}

TEST_F(HttpTest, TimeOutRunsOnRealTimeNotOnPolls) {
  // Installed before Send so that the request starts at 100 on this clock. A timeout of 10 then
  // falls at 110: at 109.9 the request must still wait, and at 110 it must end.
  Engine::Sys::ManualRealtime clock(100.0);
  auto request = HttpRequest::Get(server.Url("/hold"));
  request->SetTimeout(10.0);
  request->Send();
  ASSERT_TRUE(server.PollUntilHeld(1));
  // The clock stands still during these polls, so they must not use up the timeout.
  for (int i = 0; i < 20; ++i) Http::PollAll();
  clock.Advance(9.9);
  Http::PollAll();
  EXPECT_FALSE(request->IsDone());
  clock.Advance(0.1);
  Http::PollAll();
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->Error(), "Request timeout");
  EXPECT_EQ(request->Text(), "");
  EXPECT_EQ(Http::ActiveCount(), 0);
}

TEST_F(HttpTest, AbortStopsARequestInFlight) {
  auto request = HttpRequest::Get(server.Url("/hold"));
  request->Send();
  ASSERT_TRUE(server.PollUntilHeld(1));
  request->Abort();
  // Abort takes effect at once, with no poll in between.
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->Error(), "Request aborted");
  EXPECT_EQ(Http::ActiveCount(), 0);
  // A later poll never touches the aborted request again.
  Http::PollAll();
  EXPECT_EQ(request->Error(), "Request aborted");
}

TEST_F(HttpTest, DroppingARequestInFlightRemovesIt) {
  {
    // Leaving the block releases the test's only reference while the transfer is running. The
    // active count must be 0 right after that, without another poll.
    auto request = HttpRequest::Get(server.Url("/hold"));
    request->Send();
    Http::PollAll();
  }
  EXPECT_EQ(Http::ActiveCount(), 0);
  // A normal request afterwards shows that the removal left the client usable.
  auto next = HttpRequest::Get(server.Url("/hello"));
  next->Send();
  ASSERT_TRUE(PollUntilDone(*next));
  EXPECT_EQ(next->Text(), "hello body");
}

TEST_F(HttpTest, SeveralRequestsProgressInOnePoll) {
  // Holding the pointers keeps the requests alive, as a dropped one would leave the active set
  // unfinished.
  std::vector<std::shared_ptr<HttpRequest>> requests;
  for (int i = 0; i < 4; ++i) {
    requests.push_back(HttpRequest::Get(server.Url("/hello")));
    requests.back()->Send();
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // One PollAll per turn serves all four requests, and the loop ends when the last has left the
  // active set.
  while (Http::ActiveCount() > 0 && std::chrono::steady_clock::now() < deadline) {
    Http::PollAll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (const auto& r : requests) {
    EXPECT_TRUE(r->IsDone());
    EXPECT_EQ(r->Text(), "hello body");
  }
}

// The frame loop drives the transfer: stepping the world is all a caller does.
TEST_F(HttpTest, TheWorldsFramesPollRequests) {
  Engine::World world;
  // With the hook in place the loop below needs no PollAll of its own.
  Http::InstallFrameHook(world);
  auto request = HttpRequest::Get(server.Url("/hello"));
  request->Send();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
    world.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->Text(), "hello body");
}

}  // namespace
