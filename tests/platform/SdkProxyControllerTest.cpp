// The SDK controller over a scripted client on a hand-driven clock: one-shot slots, the
// real-time delay, exit, user data before login, products, flags and the last-seen stamp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControllerFixture.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace {

using MyApp::Api::FailedEventArgs;
using MyApp::Api::PayPoint;
using MyApp::Utils::PlayerPrefsX;
using MyApp::Utils::SdkProxyController;
using PlatformTest::ControllerFixture;

class SdkController : public ControllerFixture {
 protected:
  // Steps frames until `seconds` of real time have passed.
  void RunRealtime(double seconds) { world->RunFor(seconds); }
};

TEST_F(SdkController, ASecondCopyDestroysItselfAndTheFirstStaysTheInstance) {
  SdkProxyController& first = MakeController();
  auto* second = world->CreateObject("again")->AddComponent<SdkProxyController>();
  world->Step();
  EXPECT_EQ(SdkProxyController::Instance.Get(), &first);
  // The second pointer may refer to a component that is already gone, so it is compared with null
  // but never dereferenced. The check goes by the object's name instead.
  EXPECT_TRUE(second == nullptr || world->Find("again") == nullptr);
}

TEST_F(SdkController, DelayedResultsWaitRealTimeEvenWhileGameTimeIsPaused) {
  SdkProxyController& c = MakeController();
  int success = 0;
  int canceled = 0;
  c.Pay(7, "gold", "Gold", 600, [&] { ++success; }, nullptr, [&] { ++canceled; });
  // With the time scale at 0 a delay counted in game time would never end, so the success below
  // can arrive only if the delay follows real time.
  Engine::Time::SetTimeScale(0.0f);

  client->PayCanceled();
  EXPECT_EQ(canceled, 1) << "a cancellation is handed over at once";

  // Fills the slots again for the second half of the test, this time without a cancel action.
  c.Pay(7, "gold", "Gold", 600, [&] { ++success; }, nullptr, nullptr);
  client->PaySuccess();
  world->Step();
  EXPECT_EQ(success, 0);
  // Half the delay has passed here; the next run takes the total to 0.15 s.
  RunRealtime(0.05);
  EXPECT_EQ(success, 0) << "not before 0.1 s of real time";
  RunRealtime(0.1);
  EXPECT_EQ(success, 1) << "game time is paused, real time is not";
  EXPECT_EQ(client->calls[0], "Pay(7,gold,Gold,600)");
}

TEST_F(SdkController, SlotsAreOneShotAndANewRequestOverwritesThem) {
  SdkProxyController& c = MakeController();
  std::vector<std::string> got;
  c.Pay(1, "a", "A", 100, [&] { got.push_back("first"); }, [&](const FailedEventArgs&) { got.push_back("first fail"); },
        nullptr);
  c.Pay(2, "b", "B", 200, [&] { got.push_back("second"); },
        [&](const FailedEventArgs& e) { got.push_back("second fail " + std::to_string(e.Code) + " " + e.Message); },
        nullptr);
  // Both requests are open, but there is one slot per kind of result and the second Pay has
  // replaced its content. The first failure uses that slot up, so the second failure has no one to
  // call.
  client->PayFailure(5, "no money");
  RunRealtime(0.2);
  client->PayFailure(6, "again");
  RunRealtime(0.2);
  EXPECT_EQ(got, (std::vector<std::string>{"second fail 5 no money"}))
      << "the first answer goes to the second request; the second finds the slot empty";
}

// The success arrives while "old" is in the slot, but the slot is not looked at until the delay is
// over. By then the second request has replaced it, so the answer to the first request reaches
// "new" and "old" is never called.
TEST_F(SdkController, TheSlotIsReadWhenTheDelayedStepRuns) {
  SdkProxyController& c = MakeController();
  std::vector<std::string> got;
  c.CheckSensitiveWord("w", [&] { got.push_back("old"); }, nullptr);
  client->SensitiveSuccess();
  c.CheckSensitiveWord("w", [&] { got.push_back("new"); }, nullptr);
  RunRealtime(0.2);
  EXPECT_EQ(got, std::vector<std::string>{"new"});
}

// The slot must be emptied before its action is called. Here the outer action asks again and fills
// the same slot; clearing it afterwards would throw away the new action, and the second
// cancellation would find nothing.
TEST_F(SdkController, AnActionThatAsksAgainKeepsItsNewSlot) {
  SdkProxyController& c = MakeController();
  int second = 0;
  c.Excode("", nullptr, nullptr, [&] { c.Excode("", nullptr, nullptr, [&] { ++second; }); });
  client->ExcodeCanceled();
  client->ExcodeCanceled();
  EXPECT_EQ(second, 1);
  EXPECT_EQ(client->calls, (std::vector<std::string>{"ExCode()", "ExCode()"}));
}

TEST_F(SdkController, ExitConfirmWithNoActionQuitsAfterTheDelay) {
  SdkProxyController& c = MakeController();
  c.Exit(nullptr, nullptr);
  EXPECT_EQ(client->calls.back(), "Exit");
  client->ExitConfirm();
  // A single frame is shorter than the delay, so the quit must not have been requested yet.
  world->Step();
  EXPECT_FALSE(world->QuitRequested());
  RunRealtime(0.15);
  EXPECT_TRUE(world->QuitRequested());
}

TEST_F(SdkController, ExitConfirmWithAnActionRunsItInsteadAndCancelIsAtOnce) {
  SdkProxyController& c = MakeController();
  int confirmed = 0;
  int canceled = 0;
  c.Exit([&] { ++confirmed; }, [&] { ++canceled; });
  // Cancelling leaves the confirm slot filled, so the confirmation that follows still finds its
  // action and runs it instead of quitting.
  client->ExitCancel();
  EXPECT_EQ(canceled, 1);
  client->ExitConfirm();
  RunRealtime(0.15);
  EXPECT_EQ(confirmed, 1);
  EXPECT_FALSE(world->QuitRequested());
  // The slot is spent: a second confirmation without a request quits.
  client->ExitConfirm();
  RunRealtime(0.15);
  EXPECT_TRUE(world->QuitRequested());
}

TEST_F(SdkController, LoginKeepsTheUidOnlyWhenItReadsAsTrueAndFailureOrLogoutClearIt) {
  SdkProxyController& c = MakeController();
  nlohmann::json got;
  c.Login([&](const nlohmann::json& j) { got = j; }, nullptr);
  client->LoginSuccess(R"({"uid":"u-42","name":"x"})");
  // A login success has two steps: the id is stored inside the callback, while the action receives
  // the parsed result after the delay. Code reading UID may therefore see the new id before the
  // login action has run.
  EXPECT_EQ(c.UID, "u-42") << "the id is taken at once";
  EXPECT_TRUE(got.is_null());
  RunRealtime(0.15);
  EXPECT_EQ(got.value("name", ""), "x");

  // Text that is not JSON, or a uid that reads as false, leave the id alone.
  for (const char* text : {"not json", R"({"uid":false})", R"({"uid":""})", R"({"uid":"false"})", "[1,2]"}) {
    client->LoginSuccess(text);
    EXPECT_EQ(c.UID, "u-42") << text;
  }
  client->LoginFailure("nope");
  EXPECT_EQ(c.UID, "");
  // Set by hand, since the failure has just cleared it and the logout needs something to clear.
  c.UID = "again";
  int loggedOut = 0;
  c.Logout([&] { ++loggedOut; });
  client->RaiseLogout();
  EXPECT_EQ(c.UID, "");
  RunRealtime(0.15);
  EXPECT_EQ(loggedOut, 1);
}

// The text is valid JSON with a usable uid, so it is the nesting limit alone that rejects it.
// Since the whole result is then treated as empty, its uid is ignored as well.
TEST_F(SdkController, DeeplyNestedResultsArriveAsEmptyWithOneLineEach) {
  // Results are copied into the delayed calls, which recursed once per level of nesting.
  const std::string deep = R"({"uid":"u-1","award":1,"x":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
  SdkProxyController& c = MakeController();
  // A non-empty id counts as logged in, and it also shows later that the rejected login did not
  // change it.
  c.UID = "kept";
  std::vector<std::string> got;
  c.Login([&](const nlohmann::json& j) { got.push_back("login " + j.dump()); }, nullptr);
  c.Excode("", [&](const nlohmann::json& j) { got.push_back("excode " + j.dump()); }, nullptr, nullptr);
  c.LoadUserData([&](const nlohmann::json& j) { got.push_back("loaded " + j.dump()); });
  RunRealtime(0.15);
  // Drops anything delivered during the set-up, so the list below holds just the answers to the
  // three deep texts.
  got.clear();
  Engine::Log::Capture log;
  client->LoginSuccess(deep);
  client->ExcodeSuccess(deep);
  client->UserDataLoaded(deep);
  RunRealtime(0.15);
  EXPECT_EQ(c.UID, "kept");
  // Login and user data hand over the empty object itself. Excode hands over its award member,
  // which an empty object lacks, hence null.
  EXPECT_EQ(got, (std::vector<std::string>{"login {}", "excode null", "loaded {}"}));
  EXPECT_EQ(log.Count("nested deeper than 64 levels"), 3);
}

TEST_F(SdkController, UserDataBeforeLoginAnswersAnEmptyObjectAndTheSlotStays) {
  SdkProxyController& c = MakeController();
  std::vector<nlohmann::json> loaded;
  // Without an id the controller answers by itself, after the usual delay and without asking the
  // client. That answer does not use up the slot, so the two client results below reach the same
  // action: three calls from one request.
  c.LoadUserData([&](const nlohmann::json& j) { loaded.push_back(j); });
  EXPECT_TRUE(client->calls.empty()) << "no SDK call before a login";
  RunRealtime(0.15);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0], nlohmann::json::object());
  client->UserDataLoaded(R"({"coins":3})");
  client->UserDataLoaded("{broken");
  RunRealtime(0.15);
  ASSERT_EQ(loaded.size(), 3u) << "the user-data slot keeps its action";
  EXPECT_EQ(loaded[1].value("coins", 0), 3);
  EXPECT_EQ(loaded[2], nlohmann::json::object()) << "a broken text reads as an empty object";

  // With an id set, updates go to the client as an object with one member, with numbers left
  // unquoted and texts escaped.
  c.UID = "u";
  c.UpdateUserData("No_Ads", 1, nullptr);
  c.UpdateUserData("name", "a\"b", nullptr);
  EXPECT_EQ(client->calls, (std::vector<std::string>{R"(UpdateUserData({"No_Ads":1}))",
                                                     R"(UpdateUserData({"name":"a\"b"}))"}));
}

TEST_F(SdkController, ExcodeHandsOverTheAwardAndPicksTheCodeForm) {
  SdkProxyController& c = MakeController();
  nlohmann::json award;
  // The action receives the content of award, not the whole result, so gold is read at the top
  // level.
  c.Excode("AB12", [&](const nlohmann::json& j) { award = j; }, nullptr, nullptr);
  client->ExcodeSuccess(R"({"award":{"gold":5}})");
  RunRealtime(0.15);
  EXPECT_EQ(award.value("gold", 0), 5);
  // An empty code selects the client call that takes no code, instead of passing an empty text
  // along.
  c.Excode("", nullptr, nullptr, nullptr);
  EXPECT_EQ(client->calls, (std::vector<std::string>{"ExCode(AB12)", "ExCode()"}));
}

TEST_F(SdkController, InitSuccessIsRaisedAtOnce) {
  SdkProxyController& c = MakeController();
  const void* sender = nullptr;
  c.OnInitSuccess().Subscribe([&](const void* s, const MyApp::Api::EventArgs&) { sender = s; });
  // No frame is run between the client's call and the check, so the event cannot have gone through
  // the delay. The sender is the controller, not the client.
  client->InitSuccess();
  EXPECT_EQ(sender, &c);
}

// Covers both orders: the first success is already waiting out its delay when the controller is
// destroyed, the second arrives when the controller is gone. Neither may reach the action.
TEST_F(SdkController, ResultsForADestroyedControllerAreDropped) {
  SdkProxyController& c = MakeController();
  int success = 0;
  c.Pay(1, "a", "A", 1, [&] { ++success; }, nullptr, nullptr);
  client->PaySuccess();
  world->Destroy(c.GetGameObject());
  RunRealtime(0.3);
  client->PaySuccess();
  RunRealtime(0.3);
  EXPECT_EQ(success, 0);
}

TEST_F(SdkController, ProductsByCodeAndFormattedPrices) {
  SdkProxyController& c = MakeController();
  PayPoint gold;
  gold.id = 3;
  gold.code = "gold";
  gold.name = "Gold";
  gold.price = 199;
  PayPoint free;
  free.id = 4;
  free.code = "free";
  PayPoint refund;
  refund.id = 5;
  refund.code = "refund";
  refund.price = -150;
  client->payPoints = {gold, free, refund};

  EXPECT_EQ(c.GetPayPoint(std::string("gold")).id, 3);
  EXPECT_TRUE(c.GetPayPoint(std::string("GOLD")).IsEmpty()) << "codes compare exactly";
  EXPECT_EQ(c.GetPayPointById(3).code, "gold");
  EXPECT_TRUE(c.GetPayPointById(99).IsEmpty());
  // The overload taking a number returns JSON, whereas the one taking a code returns a PayPoint.
  EXPECT_EQ(c.GetPayPoint(3).value("price", 0), 199);

  // Prices are in hundredths and the fraction is cut off, not rounded: 199 gives 1, and -150 gives
  // -1 because division truncates toward zero. An unknown id reads as an empty product and so as
  // 0.
  EXPECT_EQ(c.FormatPrice(3), "1元");
  EXPECT_EQ(c.FormatPrice(4), "0元");
  EXPECT_EQ(c.FormatPrice(5), "-1元");
  EXPECT_EQ(c.FormatPrice(99), "0元");

  client->calls.clear();
  // The code is looked up among the client's products, which supply the id, name and price for the
  // call. CheckPay by code ends in the same client call as CheckPay by id.
  c.Pay(std::string("gold"), nullptr, nullptr, nullptr);
  c.CheckPay(std::string("gold"), nullptr, nullptr);
  c.CheckPay(3, nullptr, nullptr);
  EXPECT_EQ(client->calls, (std::vector<std::string>{"Pay(3,gold,Gold,199)", "CheckPay(3,)", "CheckPay(3,)"}));
}

TEST_F(SdkController, AppInformationAndChannelFlags) {
  SdkProxyController& c = MakeController();
  // Both "y" and "true" switch a flag on, but "True" does not, and the absent protocol entry reads
  // as off. The single mtz_type value turns on both IAP and IAA.
  client->appInfo = {{"demoAd", "y"}, {"help", "true"}, {"privacy", "True"}, {"mtz_type", "IAP_IAA"}, {"lang", "zh"}};
  EXPECT_TRUE(c.IsDemoAd());
  EXPECT_TRUE(c.IsHelp());
  EXPECT_FALSE(c.IsPrivacy()) << "compared exactly";
  EXPECT_FALSE(c.IsProtocol());
  EXPECT_TRUE(c.HasIAP());
  EXPECT_TRUE(c.HasIAA());
  EXPECT_EQ(c.Lang(), "zh");

  // The banner is off for the listed channels and on for others, including an empty channel name.
  const std::vector<std::pair<std::string, bool>> banner = {
      {"google", false}, {"qz", false}, {"qzGP", false}, {"apple", false}, {"oppo", true}, {"", true}};
  for (const auto& [channel, expected] : banner) {
    client->channel = channel;
    EXPECT_EQ(c.IsInGameBannerAd(), expected) << channel;
  }
  client->channel = "qz1";
  EXPECT_TRUE(c.IsQuzeta());
  client->channel = "vivo";
  EXPECT_TRUE(c.IsVivo());
  EXPECT_FALSE(c.IsOppo());
}

TEST_F(SdkController, EventDataIsWrittenInOrderAndEscaped) {
  SdkProxyController& c = MakeController();
  // The map keeps insertion order, so b stays ahead of a. An empty map is still sent, as an empty
  // object.
  c.LogEvent("level", SdkProxyController::EventMap{{"b", "2"}, {"a", "q\"uote"}});
  c.LogEvent("empty", SdkProxyController::EventMap{});
  EXPECT_EQ(client->calls, (std::vector<std::string>{R"(LogEvent(level,{"b":"2","a":"q\"uote"}))",
                                                     "LogEvent(empty,{})"}));
}

TEST_F(SdkController, LastSeenStampIsAFileTimeAndABadOneReadsAsNow) {
  // A fixed clock makes the stamps exact, so they can be compared without a tolerance.
  Engine::Sys::SetWallClockSource([] { return std::int64_t{1700000000000}; });
  SdkProxyController& c = MakeController();
  const std::int64_t now = SdkProxyController::NowFileTime();
  // A file time counts 100 ns units from 1601, while the clock gives milliseconds from 1970. The
  // added term is the gap between the two starting points in milliseconds, and the factor 10000
  // converts to 100 ns units.
  EXPECT_EQ(now, (1700000000000LL + 11644473600000LL) * 10000);
  EXPECT_EQ(c.GetLastTime(), now) << "no stamp reads as now";
  EXPECT_EQ(c.GetOfflineTimeSpan(), 0);

  // Pausing writes the stamp. With the clock then moved on by 60000 ms, the offline span is 60
  // seconds of 10000000 units.
  world->SendApplicationPause(true);
  EXPECT_EQ(PlayerPrefsX::GetString(SdkProxyController::LastTimeKey), std::to_string(now));
  Engine::Sys::SetWallClockSource([] { return std::int64_t{1700000060000}; });
  EXPECT_EQ(c.GetOfflineTimeSpan(), 60LL * 10000000);

  // A number followed by letters is rejected as a whole, not read as 12. The long row of nines
  // does not fit 64 bits; the last value does fit but is refused as out of range. A bad stamp
  // counts as no time away and is logged once.
  for (const char* bad : {"", "abc", "12x", "-5", "99999999999999999999999", "2650467744000000000"}) {
    PlayerPrefsX::SetString(SdkProxyController::LastTimeKey, bad);
    Engine::Log::Capture log;
    EXPECT_EQ(c.GetOfflineTimeSpan(), 0) << bad;
    EXPECT_EQ(log.Count("__last_time__"), 1) << bad;
  }
  c.RemoveLastTime();
  EXPECT_FALSE(PlayerPrefsX::HasKey(SdkProxyController::LastTimeKey));
  // The clock source is global, so it is removed here to keep later tests off the fixed time.
  Engine::Sys::SetWallClockSource(nullptr);
}

// Until the first frame sets IsStart, a pause writes nothing. After that frame quitting stores the
// stamp too, so pausing is not the only way it gets saved.
TEST_F(SdkController, PauseBeforeTheFirstFrameLeavesNoStamp) {
  auto* c = world->CreateObject("c")->AddComponent<SdkProxyController>();
  world->SendApplicationPause(true);
  EXPECT_FALSE(PlayerPrefsX::HasKey(SdkProxyController::LastTimeKey));
  world->Step();
  EXPECT_TRUE(c->IsStart);
  world->SendApplicationQuit();
  EXPECT_TRUE(PlayerPrefsX::HasKey(SdkProxyController::LastTimeKey));
}

}  // namespace
