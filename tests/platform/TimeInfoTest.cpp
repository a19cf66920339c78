// The time service against a loopback server: a good answer, an older one ignored, a
// time-out in real time that aborts, bad bodies, no "code", callbacks answered last-first;
// offline answers, week labels and the time left in the week.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/net/HttpRequest.h"
#include "engine/sys/Clock.h"
#include "engine/time/Time.h"
#include "platform/utils/PlayFabManager.h"
#include "platform/utils/TimeInfo.h"
#include "support/LoopbackServer.h"

namespace {

using MyApp::Utils::TimeInfo;
using Response = TimeInfo::Response;

// Answers /time with whatever body the test set; /hold keeps the request open until the server
// goes.
class TimeServer {
 public:
  std::string Url(const std::string& path) const { return _server.Url(path); }
  void SetBody(std::string body) {
    // The route below runs on the server's side while the test changes the body from its own
    // thread, so both take the lock.
    std::lock_guard lock(_mutex);
    _body = std::move(body);
  }
  std::vector<std::string> Queries() {
    std::lock_guard lock(_mutex);
    // Hands back a copy made under the lock, which the test can compare while the server goes on
    // adding.
    return _queries;
  }

 private:
  std::mutex _mutex;
  std::string _body = "{}";
  std::vector<std::string> _queries;
  // Last, so the routes' state exists before the server answers.
  TestSupport::LoopbackServer _server{[this](httplib::Server& s) {
    s.Get("/time", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(_mutex);
      // Recorded before the answer is set, so a test that has seen the answer also finds its query
      // in the list.
      _queries.push_back(req.get_param_value("platform") + "," + req.get_param_value("version") + "," +
                         req.get_header_value("Content-Type"));
      res.set_content(_body, "application/json");
    });
  }};
};

// Builds a well-formed answer such as {"code":0,"data":{"dateTime":"2025-06-02T10:00:00"}}. The
// code starts at index 8, which the clamping test relies on when it replaces that digit.
std::string Body(const std::string& dateTime, int code = 0) {
  return R"({"code":)" + std::to_string(code) + R"(,"data":{"dateTime":")" + dateTime + R"("}})";
}

// Joins two kinds of time: the world runs on a manual clock, so seconds pass without waiting,
// while requests go over a real loopback connection and need real time to finish.
class TimeService : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Time::ResetState();
    world = std::make_unique<Engine::World>();
    world->DriveRealtime(&clock);
    Engine::Http::InstallFrameHook(*world);
  }
  void TearDown() override {
    // The world goes first, so its components are gone before the HTTP and time state they use is
    // reset.
    world.reset();
    Engine::Http::ResetState();
    Engine::Time::ResetState();
  }
  // An online TimeInfo on its own object (its creation fetch goes to `path`).
  TimeInfo& MakeOnline(const std::string& path) {
    // The build bracket lets online and the address be set before the component's creation fetch,
    // which would otherwise start without them.
    world->BeginBuild();
    auto* t = world->CreateObject("time")->AddComponent<TimeInfo>();
    t->online = true;
    t->webServiceUrl = server.Url(path);
    world->EndBuild();
    return *t;
  }
  TimeInfo& MakeOffline() {
    // Leaves online at its default, so no address is needed and the server must see no query.
    auto* t = world->CreateObject("time")->AddComponent<TimeInfo>();
    return *t;
  }
  // Steps frames (with a little real waiting for the server) until the request is over.
  void Settle(TimeInfo& t) {
    // A real-time limit: a request that never ends makes the checks after Settle fail instead of
    // hanging the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    world->Step();
    while (t.isWaitingResponse && std::chrono::steady_clock::now() < deadline) {
      // The manual clock does not help the server, so a real millisecond is given up between
      // frames.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      world->Step();
    }
  }
  // Makes a callback that notes its name and what it was given: "a:1748858400000" for an answer,
  // "a:none" for a failure. The order of the notes is the order of the calls.
  TimeInfo::Callback Record(const std::string& name) {
    return [this, name](const std::optional<Response>& r) {
      answers.push_back(name + (r ? ":" + std::to_string(r->data.dateTime) : ":none"));
    };
  }

  // Declared before the world, which keeps a pointer to it, so the clock outlives the world.
  Engine::Sys::ManualRealtime clock{50.0};
  TimeServer server;
  std::unique_ptr<Engine::World> world;
  std::vector<std::string> answers;
};

// A text without a zone is taken as it stands: this is 1748858400000, the same count as 10:00 UTC
// on that day.
const std::int64_t June2At10 = *TimeInfo::ParseDateTime("2025-06-02T10:00:00");

TEST_F(TimeService, AGoodAnswerIsAdoptedAndTheClockRunsOnFromIt) {
  server.SetBody(Body("2025-06-02T10:00:00"));
  TimeInfo& t = MakeOnline("/time");
  t.StartGetData(false, Record("a"));
  EXPECT_TRUE(answers.empty()) << "waits for the request in flight";
  Settle(t);
  ASSERT_TRUE(t.IsDataFetched());
  EXPECT_EQ(answers, std::vector<std::string>{"a:" + std::to_string(June2At10)});
  // One query for two requests: the callback joined the fetch begun at creation.
  EXPECT_EQ(server.Queries(), std::vector<std::string>{"0,1,application/json"});

  clock.Advance(90.0);
  EXPECT_NEAR(static_cast<double>(t.GetCurrentDateTime() - June2At10), 90000.0, 50.0);
  // Day and month of the Monday, day and month of the Sunday, then the year: 02.06. to 08.06.2025.
  // The week before runs from 26.05. to 01.06.
  EXPECT_EQ(t.GetCurrentWeekRangeString(), "020608062025");
  EXPECT_EQ(t.GetPreviousWeekRangeString(), "260501062025");

  // A later request without forceRenew is answered from what is stored, with nothing sent.
  t.StartGetData(false, Record("b"));
  // No frame was stepped since the call, so the stored answer was handed over inside it.
  EXPECT_EQ(answers.size(), 2u);
  EXPECT_EQ(server.Queries().size(), 1u);
}

TEST_F(TimeService, AnOlderAnswerIsIgnoredAndALaterOneRenews) {
  server.SetBody(Body("2025-06-02T10:00:00"));
  TimeInfo& t = MakeOnline("/time");
  Settle(t);
  server.SetBody(Body("2025-06-01T10:00:00"));
  t.StartGetData(true, Record("older"));
  Settle(t);
  EXPECT_EQ(t.response->data.dateTime, June2At10);
  // The callback still gets a time, but the stored one of 2 June, not the 1 June just received.
  EXPECT_EQ(answers, std::vector<std::string>{"older:" + std::to_string(June2At10)});

  server.SetBody(Body("2025-06-03T10:00:00.250"));
  Engine::Log::Capture log;
  t.StartGetData(true, nullptr);
  Settle(t);
  // One day and the 250 ms of the fraction, so parts of a second are kept.
  EXPECT_EQ(t.response->data.dateTime, June2At10 + TimeInfo::MsPerDay + 250);
  EXPECT_EQ(log.Count("TimeInfo renew data"), 1);
}

TEST_F(TimeService, TwoWaitingCallbacksAreAnsweredLastFirstByOneRequest) {
  server.SetBody(Body("2025-06-02T10:00:00"));
  TimeInfo& t = MakeOnline("/time");
  t.StartGetData(true, Record("first"));
  t.StartGetData(true, Record("second"));
  Settle(t);
  const std::string at = std::to_string(June2At10);
  // Even with forceRenew set, a request made while another is in flight only adds its callback.
  // The callbacks are then taken from the end of the list.
  EXPECT_EQ(answers, (std::vector<std::string>{"second:" + at, "first:" + at}));
  EXPECT_EQ(server.Queries().size(), 1u);
}

TEST_F(TimeService, BadBodiesAndNoCodeGiveNoAnswerAndKeepTheOldOne) {
  const std::vector<std::string> bodies = {
      "not json",
      "[1]",
      R"({"data":{"dateTime":"2025-06-09T10:00:00"}})",              // no code
      R"({"code":"0","data":{"dateTime":"2025-06-09T10:00:00"}})",   // code not a number
      R"({"code":0})",                                                // no data
      R"({"code":0,"data":{"dateTime":12}})",                         // not a text
      R"({"code":0,"data":{"dateTime":"2025-13-09T10:00:00"}})",      // no such month
      R"({"code":0,"data":{"dateTime":"2025-02-29T10:00:00"}})",      // no such day
      R"({"code":0,"data":{"dateTime":"soon"}})",
      // Deep enough to overflow the stack of any recursive walk: refused before parsing.
      R"({"code":0,"data":{"dateTime":"2025-06-09T10:00:00","x":)" + std::string(100000, '[') +
          std::string(100000, ']') + "}}",
  };
  server.SetBody(Body("2025-06-02T10:00:00"));
  TimeInfo& t = MakeOnline("/time");
  Settle(t);
  // Starts from a good stored answer each time. The complete dates in these bodies are 9 June,
  // later than the stored 2 June, so they have to be refused for their form and not for their age.
  for (const std::string& body : bodies) {
    server.SetBody(body);
    answers.clear();
    // A fresh capture for each body, so that exactly one error is counted per request.
    Engine::Log::Capture log;
    t.StartGetData(true, Record("x"));
    Settle(t);
    // Unlike an older answer, which gives the callback the stored time, a broken one gives it
    // nothing, although the stored time is kept.
    EXPECT_EQ(answers, std::vector<std::string>{"x:none"}) << body;
    EXPECT_EQ(log.Count("TimeInfo request data error"), 1) << body;
    EXPECT_EQ(t.response->data.dateTime, June2At10) << body;
  }
}

TEST_F(TimeService, ACodeOutOfRangeIsClamped) {
  // Turns the 0 at index 8 into 99999999999, which does not fit an int. The answer is still
  // adopted, with the code held at 2147483647.
  server.SetBody(Body("2025-06-02T10:00:00", 0).replace(8, 1, "99999999999"));
  TimeInfo& t = MakeOnline("/time");
  Settle(t);
  ASSERT_TRUE(t.response.has_value());
  EXPECT_EQ(t.response->code, 2147483647);
}

TEST_F(TimeService, ATimeOutIsMeasuredInRealTimeAndAbortsTheRequest) {
  Engine::Time::SetTimeScale(0.0f);  // game time stands still; the time-out must not
  TimeInfo& t = MakeOnline("/hold");
  t.StartGetData(false, Record("a"));
  Engine::Log::Capture log;
  // Together with the 0.2 s below this makes 10.1 s on the manual clock, just past the 10 s limit,
  // and the test does not really wait for it.
  world->RunFor(9.9);
  EXPECT_TRUE(t.isWaitingResponse);
  EXPECT_TRUE(answers.empty());
  world->RunFor(0.2);
  EXPECT_FALSE(t.isWaitingResponse);
  EXPECT_EQ(answers, std::vector<std::string>{"a:none"});
  EXPECT_EQ(log.Count("TimeInfo Error: Timeout 10s"), 1);
  EXPECT_EQ(Engine::Http::ActiveCount(), 0) << "the request was aborted";
  EXPECT_FALSE(t.IsDataFetched());
}

TEST_F(TimeService, ATransportErrorGivesNoAnswer) {
  TimeInfo& t = MakeOnline("/time");
  Settle(t);
  // Port 1 on the loopback address normally has no listener, so the connection itself fails and no
  // body ever arrives.
  t.webServiceUrl = "http://127.0.0.1:1/time";
  Engine::Log::Capture log;
  t.StartGetData(true, Record("a"));
  Settle(t);
  EXPECT_EQ(answers, std::vector<std::string>{"a:none"});
  EXPECT_EQ(log.Count("TimeInfo get data error"), 1);
}

TEST_F(TimeService, OfflineAnswersAtOnceWithTheDeviceTime) {
  // The same instant as June2At10, fixed so that the device time can be compared exactly.
  Engine::Sys::SetWallClockSource([] { return std::int64_t{1748858400000}; });
  TimeInfo& t = MakeOffline();
  t.StartGetData(true, Record("a"));
  t.StartGetData(true, Record("b"));
  // Both were answered inside their calls, with no frame stepped, so offline requests never queue.
  EXPECT_EQ(answers.size(), 2u);
  EXPECT_FALSE(t.IsDataFetched());
  EXPECT_EQ(t.GetCurrentDateTime(), TimeInfo::LocalFromUnixMs(1748858400000))
      << "the device time, not that plus the time since start";
  EXPECT_TRUE(server.Queries().empty());
  Engine::Sys::SetWallClockSource(nullptr);
}

TEST(TimeInfoCalendar, WeekLabelsAndTimeLeftInTheWeek) {
  struct Case {
    const char* at;
    // The year is that of the week's Sunday: the week from 29.12.2025 to 04.01.2026 ends in 2026.
    const char* label;
    // Counted to Sunday 23:59:59, hence the - 1. For Thursday 29 February at 06:30 that is 17.5 h
    // of the day and three full days: 63000 + 259200 - 1 = 322199 s.
    double leftSeconds;
  };
  const std::vector<Case> cases = {
      {"2025-06-02T00:00:00", "020608062025", 7 * 86400 - 1},  // Monday
      {"2025-06-08T23:00:00", "020608062025", 3599},           // Sunday: until the same day
      {"2025-06-08T23:59:59", "020608062025", 0},
      {"2025-12-29T12:00:00", "291204012026", 6 * 86400 + 12 * 3600 - 1},  // across the year
      {"2024-02-29T06:30:00", "260203032024", 3 * 86400 + 17.5 * 3600 - 1},
  };
  for (const Case& k : cases) {
    const std::int64_t at = *TimeInfo::ParseDateTime(k.at);
    EXPECT_EQ(TimeInfo::GetWeekRangeString(at), k.label) << k.at;
    EXPECT_EQ(TimeInfo::TimeLeftInWeek(at), static_cast<std::int64_t>(k.leftSeconds * 1000)) << k.at;
  }
}

TEST(TimeInfoCalendar, CountDownComponentsAndDateForms) {
  int d = 0, h = 0, m = 0, s = 0;
  // 191229 s and 400 ms: 2 days, 5 hours, 7 minutes and 9 seconds, with the 400 ms dropped.
  TimeInfo::CountDownTimer((((2 * 24 + 5) * 60 + 7) * 60 + 9) * 1000LL + 400, d, h, m, s);
  EXPECT_EQ(std::vector<int>({d, h, m, s}), std::vector<int>({2, 5, 7, 9}));
  TimeInfo::CountDownTimer((((2 * 24 + 5) * 60 + 7) * 60 + 9) * 1000LL, h, m, s);
  // The form without days leaves the 2 days out; it does not turn them into 53 hours.
  EXPECT_EQ(std::vector<int>({h, m, s}), std::vector<int>({5, 7, 9})) << "components, not totals";

  EXPECT_EQ(TimeInfo::ParseDateTime("2025/06/02 10:00:00"), June2At10);
  EXPECT_EQ(TimeInfo::ParseDateTime("2025-06-02T10:00:00Z"),
            TimeInfo::LocalFromUnixMs(June2At10));  // June2At10 read as UTC, shown locally
  // 18:00 at +08:00 is 10:00 UTC, so it must give the same local time as the Z form above.
  EXPECT_EQ(TimeInfo::ParseDateTime("2025-06-02T18:00:00+08:00"), TimeInfo::LocalFromUnixMs(June2At10));
  // Refused are a missing time or seconds, hour 24, mixed separators, half an offset, text after
  // the end and an overlong year. The mixed case matters because dashes and slashes are each
  // accepted on their own.
  for (const char* bad : {"", "2025-06-02", "2025-06-02T10:00", "2025-06-02T24:00:00", "2025-06/02T10:00:00",
                          "2025-06-02T10:00:00+8", "2025-06-02T10:00:00 junk", "99999999-01-01T00:00:00"}) {
    EXPECT_FALSE(TimeInfo::ParseDateTime(bad).has_value()) << bad;
  }
  EXPECT_EQ(TimeInfo::GetTotalSecondsDateTime(60), 60000);
}

TEST(PlayFab, KeepsTheEventsItIsGiven) {
  Engine::World world;
  auto* p = MyApp::Utils::PlayFabManager::Instance();
  EXPECT_FALSE(p->isLoggedIn);
  EXPECT_TRUE(p->isNewPlayer);
  EXPECT_EQ(p->MaxTry, 1);
  p->AddEventWhenLoginSuccess([] {});
  p->AddEventWhenLoginFail([] {});
  p->AddEventWhenLoginFail([] {});
  EXPECT_EQ(p->eventsWhenLogInSuccess.size(), 1u);
  // Both handlers are kept, although they do the same: adding does not look for duplicates.
  EXPECT_EQ(p->eventsWhenLogInFail.size(), 2u);
  EXPECT_EQ(MyApp::Utils::PlayFabManager::Instance(), p);
}

}  // namespace
