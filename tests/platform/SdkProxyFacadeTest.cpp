// The facade over a fake client and over none: forwarding, fallbacks and the re-raised events.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "support/FakeSdkClients.h"
#include "platform/api/BannerAd.h"
#include "platform/api/SdkProxy.h"

namespace {

using MyApp::Api::SdkProxy;
using PlatformTest::FakeSdkClient;

// Drives the SDK facade, the event source under it and the banner facade, with fakes in place of a
// platform. The fakes write each request into a list of texts, so a test compares that list to see
// what was passed on, with which arguments and in which order. Events go the other way: the fake
// raises one, the facade raises its own in turn, and a subscriber counts it. The same facades are
// also built over a null client, where they must answer with fallbacks. The event source is then
// tested alone, with its subscriber list changing during a raise, first from inside a handler and
// then from other threads.
TEST(SdkProxyFacade, WithoutAClientEveryOperationGivesItsFallback) {
  SdkProxy proxy(nullptr);
  EXPECT_EQ(proxy.GetConfig(), "");
  EXPECT_EQ(proxy.GetChannel(), "");
  EXPECT_EQ(proxy.GetAppName(), "");
  EXPECT_EQ(proxy.GetPackageName(), "");
  EXPECT_EQ(proxy.GetVersionName(), "");
  EXPECT_EQ(proxy.GetAppInfo("demoAd", "n"), "n");
  EXPECT_EQ(proxy.GetVersionCode(), 0);
  EXPECT_TRUE(proxy.GetPayPoint(7).IsEmpty());
  EXPECT_TRUE(proxy.GetPayPoints().empty());
  EXPECT_FALSE(proxy.IsStartFromGameCenter());
  // The rest do nothing (and must not crash).
  proxy.Pay(1, "c", "n", 100);
  proxy.Exit();
  proxy.ShowToast("hi", 0);
}

TEST(SdkProxyFacade, ForwardsEveryRequestWithItsArguments) {
  auto client = std::make_shared<FakeSdkClient>();
  SdkProxy proxy(client);
  EXPECT_EQ(proxy.GetConfig(), "{\"a\":1}");
  EXPECT_EQ(proxy.GetChannel(), "vivo");
  proxy.Pay(7, "gold", "Gold", 600);
  proxy.CheckPay(7, "gold");
  proxy.Exit();
  proxy.Login();
  proxy.Logout();
  proxy.LoadUserData();
  proxy.UpdateUserData("{}");
  proxy.ExCode();
  // The fake logs the two overloads differently, as ExCode() and ExCode(AB), so a mix-up between
  // them shows in the list.
  proxy.ExCode("AB");
  proxy.CheckSensitive("w");
  // The fake echoes the id it was asked for, so a 3 here shows that the argument went in and the
  // result came back.
  EXPECT_EQ(proxy.GetPayPoint(3).id, 3);
  EXPECT_EQ(proxy.GetPayPoints().size(), 2u);
  EXPECT_EQ(proxy.GetAppInfo("k", "d"), "y");
  proxy.OnMoreGames();
  EXPECT_EQ(proxy.GetAppName(), "Slidestack");
  EXPECT_EQ(proxy.GetPackageName(), "com.slidestack");
  EXPECT_EQ(proxy.GetVersionName(), "1.2");
  EXPECT_EQ(proxy.GetVersionCode(), 12);
  proxy.LogEvent("e", "{}");
  proxy.ShowToast("t", 1);
  proxy.SetFloatAdPosition(3);
  proxy.ShowFloatAd(4);
  proxy.HideFloatAd();
  EXPECT_TRUE(proxy.IsStartFromGameCenter());
  proxy.StartFromGameCenter();
  const std::vector<std::string> expected = {
      "GetConfig", "GetChannel", "Pay(7,gold,Gold,600)", "CheckPay(7,gold)", "Exit", "Login", "Logout",
      "LoadUserData", "UpdateUserData({})", "ExCode()", "ExCode(AB)", "CheckSensitive(w)", "GetPayPoint(3)",
      "GetPayPoints", "GetAppInfo(k,d)", "OnMoreGames", "GetAppName", "GetPackageName", "GetVersionName",
      "GetVersionCode", "LogEvent(e,{})", "ShowToast(t,1)", "SetFloatAdPosition(3)", "ShowFloatAd(4)",
      "HideFloatAd", "IsStartFromGameCenter", "StartFromGameCenter"};
  // The whole list is compared, so a request sent twice, left out or out of order fails as surely
  // as a wrong argument.
  EXPECT_EQ(client->calls, expected);
}

TEST(SdkProxyFacade, ReRaisesClientEventsWithItselfAsSenderAndStopsWhenGone) {
  auto client = std::make_shared<FakeSdkClient>();
  int failures = 0;
  {
    // The inner scope ends the facade's life while the client lives on, which is what the checks
    // after it need.
    SdkProxy proxy(client);
    const void* sender = nullptr;
    MyApp::Api::FailedEventArgs got;
    proxy.OnPayFailure().Subscribe([&](const void* s, const MyApp::Api::FailedEventArgs& e) {
      sender = s;
      got = e;
      ++failures;
    });
    // No subscriber: dropped silently.
    client->RaiseExitConfirm();
    client->RaisePayFailure(3, "declined");
    EXPECT_EQ(failures, 1);
    // The fake raises with itself as sender, so the facade has to put its own address in its
    // place.
    EXPECT_EQ(sender, &proxy);
    EXPECT_EQ(got.Code, 3);
    EXPECT_EQ(got.Message, "declined");
  }
  // The facade unsubscribed its forwarders when it went.
  EXPECT_EQ(client->OnPayFailure().Count(), 0);
  // A forwarder left behind would run here on a destroyed facade; the count staying at 1 shows
  // that none did.
  client->RaisePayFailure(4, "late");
  EXPECT_EQ(failures, 1);
}

TEST(SdkProxyFacade, UseClientReplacesTheInstance) {
  SdkProxy::UseClient(nullptr);
  EXPECT_EQ(SdkProxy::Instance().GetAppInfo("demoAd", "d"), "d");
  auto client = std::make_shared<FakeSdkClient>();
  SdkProxy::UseClient(client);
  EXPECT_EQ(SdkProxy::Instance().Client(), client.get());
  // The instance is shared by the whole process, so it is reset to keep this fake from reaching
  // later tests.
  SdkProxy::ResetState();
}

TEST(Event, SubscribersLeaveAndJoinDuringARaiseWithoutSurprises) {
  MyApp::Api::EventSource<MyApp::Api::EventArgs> event;
  std::vector<std::string> order;
  // Declared before the first handler, which captures it by reference and needs the token that is
  // only assigned further down.
  MyApp::Api::EventToken second = 0;
  event.Subscribe([&](const void*, const MyApp::Api::EventArgs&) {
    order.push_back("first");
    event.Unsubscribe(second);  // already in this raise's list: still called this time
    event.Subscribe([&](const void*, const MyApp::Api::EventArgs&) { order.push_back("joined"); });
  });
  second = event.Subscribe([&](const void*, const MyApp::Api::EventArgs&) { order.push_back("second"); });
  // A null callback is refused with token 0 and never joins the list, so the raise below has
  // nothing empty to call.
  EXPECT_EQ(event.Subscribe(nullptr), 0u);
  event.Raise(nullptr, MyApp::Api::EventArgs::Empty);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  order.clear();
  event.Unsubscribe(12345);  // unknown: ignored
  event.Raise(nullptr, MyApp::Api::EventArgs::Empty);
  // The second raise finds the one "joined" added by the first. Its own "first" adds another,
  // which has to wait for a third raise, so "joined" appears once and not twice.
  EXPECT_EQ(order, (std::vector<std::string>{"first", "joined"}));
}

// Subscribing from other threads while the main thread raises: no lost or torn lists (run
// under ThreadSanitizer with the tsan preset).
TEST(Event, SubscribingFromOtherThreadsWhileRaisingIsSafe) {
  MyApp::Api::EventSource<MyApp::Api::FailedEventArgs> event;
  std::atomic<int> calls{0};
  const auto keep = event.Subscribe([&](const void*, const MyApp::Api::FailedEventArgs&) { ++calls; });
  std::atomic<bool> stop{false};
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([&] {
      while (!stop) {
        // Each worker removes only the token it has just been given, so the counting handler is
        // never taken off by a worker.
        const auto token = event.Subscribe([](const void*, const MyApp::Api::FailedEventArgs&) {});
        event.Unsubscribe(token);
      }
    });
  }
  MyApp::Api::FailedEventArgs e;
  for (int i = 0; i < 2000; ++i) event.Raise(nullptr, e);
  // The workers loop until this is set, so it has to come before the joins or they would never
  // return.
  stop = true;
  for (auto& w : workers) w.join();
  EXPECT_EQ(calls.load(), 2000);
  // Counted after the joins, when each worker has finished its last unsubscribe: only the kept
  // handler is left.
  EXPECT_EQ(event.Count(), 1);
  event.Unsubscribe(keep);
  EXPECT_EQ(event.Count(), 0);
}

TEST(AdFacade, CreatesForwardsAndReRaises) {
  auto client = std::make_shared<PlatformTest::FakeBannerClient>();
  MyApp::Api::BannerAd banner(client, MyApp::Api::AdPosition::Bottom, "");
  int loaded = 0;
  banner.OnAdLoaded().Subscribe([&](const void* s, const MyApp::Api::EventArgs&) {
    EXPECT_EQ(s, &banner);
    ++loaded;
  });
  banner.LoadAd();
  EXPECT_TRUE(banner.IsLoaded());
  banner.ShowAd();
  banner.ShowAd(MyApp::Api::AdPosition::TopLeft);
  banner.HideAd();
  client->RaiseLoaded();
  client->RaiseClosed();  // no subscriber: dropped
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(banner.position, MyApp::Api::AdPosition::Bottom);
  // The test never calls Create itself: the facade does so before the first load, with Bottom
  // written as 1. ShowAd(2) is the TopLeft of the one show, which leaves the banner's own position
  // at Bottom.
  EXPECT_EQ(client->calls, (std::vector<std::string>{"Create(1,)", "LoadAd", "IsLoaded", "ShowAd", "ShowAd(2)", "HideAd"}));

  MyApp::Api::BannerAd none(nullptr, MyApp::Api::AdPosition::Top, "");
  none.LoadAd();
  EXPECT_FALSE(none.IsLoaded());
}

}  // namespace
