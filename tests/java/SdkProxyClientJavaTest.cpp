// The game's Android clients against the real Java SDK classes in the embedded JVM, with the
// scripted backend: what reaches Java, what comes back as events, and what happens when Java
// throws.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/PlayerPrefsX.h"
#include "engine/core/World.h"
#include "engine/java/Class.h"
#include "engine/java/Jvm.h"
#include "engine/java/Proxy.h"
#include "engine/log/Log.h"
#include "engine/store/SettingsStore.h"
#include "platform/MyAppClientFactory.h"
#include "platform/android/BannerAdClient.h"
#include "platform/android/InterstitialAdClient.h"
#include "platform/android/ListenerProxies.h"
#include "platform/android/RewardVideoAdClient.h"
#include "platform/android/SdkProxyClient.h"
#include "platform/api/RewardVideoAd.h"
#include "platform/api/SdkProxy.h"

namespace {

using Engine::Java::Class;
using Engine::Java::Jvm;
using MyApp::Android::SdkProxyClient;
using MyApp::Api::EventArgs;
using MyApp::Api::FailedEventArgs;
using MyApp::Api::LoginEventArgs;
using MyApp::Api::SuccessEventArgs;
using MyApp::Utils::PlayerPrefsX;

// Holds one client wired to the scripted Java backend. A test makes a request, fires the callback
// from the Java side and steps the world; events arrive only in that step.
class AndroidClients : public ::testing::Test {
 protected:
  // The statics are cleared first, then the backend is installed before the client is created, so
  // no request of the client can reach another backend.
  void SetUp() override {
    Jvm::ResetState();
    Engine::SettingsStore::SetCurrent(Engine::SettingsStore::OpenInMemory());
    PlayerPrefsX::ResetState();
    SdkProxyClient::ResetState();
    MyApp::Api::SdkProxy::ResetState();
    world = std::make_unique<Engine::World>();
    scripted = Class::Find("com.myapp.sdkproxy.ScriptedBackend");
    ASSERT_TRUE(scripted);
    scripted.CallStatic("install");
    client = SdkProxyClient::Create();
  }
  // The client goes before the world that delivers its callbacks, and the store is detached last
  // because PlayerPrefsX is reset just before it.
  void TearDown() override {
    scripted.CallStatic("uninstall");
    client.reset();
    MyApp::Api::SdkProxy::ResetState();
    world.reset();
    PlayerPrefsX::ResetState();
    Engine::SettingsStore::SetCurrent(nullptr);
  }

  // Taking the log also empties it, so a test sees just the calls made since the last take.
  // Several calls come back as one text, a line for each.
  std::string TakeLog() { return scripted.CallStatic<std::string>("takeLog"); }
  // One frame: the clients' pump drains the SDK's main-thread queue in the input phase.
  void Frame() { world->Step(); }
  // For callbacks without arguments. It only queues the callback; a Frame must follow before the
  // event can be seen.
  void Fire(const char* kind, const char* callback) { scripted.CallStatic("fire", kind, callback); }

  std::unique_ptr<Engine::World> world;
  Class scripted;
  // The owning reference: once the last one is dropped, SdkProxyClient::Instance() is null, which
  // some tests bring about on purpose.
  std::shared_ptr<SdkProxyClient> client;
};

// The factory returns the interface type, so the casts are what show that the Java-backed classes
// were chosen.
TEST_F(AndroidClients, TheFactoryGivesJavaClientsWhenThereIsAJvm) {
  EXPECT_TRUE(MyApp::MyAppClientFactory::UsesJava());
  EXPECT_NE(dynamic_cast<SdkProxyClient*>(MyApp::MyAppClientFactory::GetSdkProxyClient().get()), nullptr);
  EXPECT_NE(dynamic_cast<MyApp::Android::BannerAdClient*>(MyApp::MyAppClientFactory::GetBannerAdClient().get()), nullptr);
}

// The log shows the type of each argument: text is quoted, an int ends in i and a listener appears
// by its type name. So the pay id 7 must cross as the text "7" while the price stays the int 600i.
// The default given to GetAppInfo doesn't cross at all, and SetFloatAdPosition and ShowFloatAd end
// in the same Java call.
TEST_F(AndroidClients, EveryRequestReachesJavaWithItsNamesOrderAndTypes) {
  struct Case {
    std::function<void()> call;
    std::string logged;
  } cases[] = {
      {[&] { client->ShowToast("再按一次退出", 0); }, "showToast(null, \"再按一次退出\", 0i)"},
      {[&] { client->GetConfig(); }, "getConfig()"},
      {[&] { client->GetChannel(); }, "getChannel()"},
      {[&] { client->GetAppInfo("demoAd", "n"); }, "getAppInfo(\".\", \"demoAd\")"},
      {[&] { client->OnMoreGames(); }, "onMoreGame(null)"},
      {[&] { client->GetAppName(); }, "getAppName()"},
      {[&] { client->GetPackageName(); }, "getPackageName()"},
      {[&] { client->GetVersionName(); }, "getAppVersionName()"},
      {[&] { client->GetVersionCode(); }, "getAppVersionCode()"},
      {[&] { client->LogEvent("level_up", "{\"level\":\"3\"}"); }, "logEvent(\"level_up\", \"{\"level\":\"3\"}\")"},
      {[&] { client->Pay(7, "gold_60", "60 Gold", 600); }, "pay(null, \"7\", \"gold_60\", \"60 Gold\", 600i, OnPayListener)"},
      {[&] { client->CheckPay(7, "gold_60"); }, "check_pay(null, \"7\", \"gold_60\", OnPayListener)"},
      {[&] { client->Exit(); }, "onExit(null, OnExitListener)"},
      {[&] { client->Login(); }, "login(null, OnLoginListener)"},
      {[&] { client->Logout(); }, "logout(null, OnLoginListener)"},
      {[&] { client->LoadUserData(); }, "loadUserData(null, OnLoginListener)"},
      {[&] { client->UpdateUserData("{\"No_Ads\":1}"); }, "updateUserData(null, \"{\"No_Ads\":1}\", OnLoginListener)"},
      {[&] { client->ExCode(); }, "excode(null, OnExcodeListener)"},
      {[&] { client->ExCode("ABCD"); }, "excode(null, \"ABCD\", OnExcodeListener)"},
      {[&] { client->CheckSensitive("word"); }, "checkSensitive(null, \"word\", OnCheckSensitiveListener)"},
      {[&] { client->GetPayPoint(7); }, "getPayPoint(\"7\")"},
      {[&] { client->GetPayPoints(); }, "getPayPoints()"},
      {[&] { client->SetFloatAdPosition(3); }, "showFloatAd(null, 3i)"},
      {[&] { client->ShowFloatAd(3); }, "showFloatAd(null, 3i)"},
      {[&] { client->HideFloatAd(); }, "hideFloatAd(null)"},
      {[&] { client->IsStartFromGameCenter(); }, "isStartFromGameCenter()"},
      {[&] { client->StartFromGameCenter(); }, "startFromGameCenter(null)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logged);
    c.call();
    // Has to come before TakeLog, which is a Java call too and would replace the result of the
    // request.
    EXPECT_FALSE(Jvm::LastCallFailed());
    // The whole log is compared, so a request that made a second Java call would fail here as
    // well.
    EXPECT_EQ(TakeLog(), c.logged);
  }
}

// Answers are set as text under the Java method's name, with the key added for getAppInfo; the
// client turns them into its own result types.
TEST_F(AndroidClients, AnswersAndTheirFallbacks) {
  scripted.CallStatic("answer", "getConfig", "{\"r_amount\":2}");
  scripted.CallStatic("answer", "getAppInfo:demoAd", "y");
  scripted.CallStatic("answer", "getChannel", "vivo");
  scripted.CallStatic("answer", "isStartFromGameCenter", "true");
  EXPECT_EQ(client->GetConfig(), "{\"r_amount\":2}");
  EXPECT_EQ(client->GetAppInfo("demoAd", "n"), "y");
  EXPECT_EQ(client->GetAppInfo("unknown", "d"), "d");  // an empty answer gives the default
  EXPECT_EQ(client->GetChannel(), "vivo");
  EXPECT_TRUE(client->IsStartFromGameCenter());

  // The text must be a number as a whole and fit an int: "4x" gives 0 rather than 4, and
  // 99999999999 gives 0 rather than a clamped value. A minus sign is accepted.
  struct Version {
    const char* text;
    int code;
  } versions[] = {{"42", 42}, {"", 0}, {"4x", 0}, {"99999999999", 0}, {"-3", -3}};
  for (const auto& v : versions) {
    scripted.CallStatic("answer", "getAppVersionCode", v.text);
    EXPECT_EQ(client->GetVersionCode(), v.code) << v.text;
  }
}

// The fallback is "{}" and not an empty text, so a caller that parses the configuration still gets
// a valid JSON object.
TEST_F(AndroidClients, AThrowingGetConfigGivesAnEmptyObject) {
  scripted.CallStatic("throwOn", "getConfig");
  Engine::Log::Capture capture;
  EXPECT_EQ(client->GetConfig(), "{}");
  // Counted before the facade asks again, since that second call throws as well.
  EXPECT_EQ(capture.Count("getConfig failed on purpose"), 1);
  // Through the facade too.
  MyApp::Api::SdkProxy::UseClient(client);
  EXPECT_EQ(MyApp::Api::SdkProxy::Instance().GetConfig(), "{}");
}

TEST_F(AndroidClients, NoJavaExceptionEscapesAnyRequest) {
  // These are the Java names, which differ from the client's in places: Exit calls onExit and
  // GetVersionCode calls getAppVersionCode.
  for (const char* method : {"pay", "login", "onExit", "getPayPoints", "getPayPoint", "getAppVersionCode",
                             "getAppInfo", "showToast", "isStartFromGameCenter"}) {
    scripted.CallStatic("throwOn", method);
  }
  Engine::Log::Capture capture;
  client->Pay(1, "c", "n", 100);
  client->Login();
  client->Exit();
  EXPECT_TRUE(client->GetPayPoints().empty());
  EXPECT_TRUE(client->GetPayPoint(1).IsEmpty());
  EXPECT_EQ(client->GetVersionCode(), 0);
  EXPECT_EQ(client->GetAppInfo("demoAd", "d"), "d");
  client->ShowToast("t", 0);
  EXPECT_FALSE(client->IsStartFromGameCenter());
  // Nine methods throw and each is called once, so one line per failure makes 9. A failure that
  // was swallowed silently or logged twice would change the count.
  EXPECT_EQ(capture.Count("failed on purpose"), 9);
  // The bridge is still usable.
  EXPECT_EQ(client->GetChannel(), "");
  // getChannel isn't among the throwing methods; its success shows that no exception is left
  // pending in the VM.
  EXPECT_FALSE(Jvm::LastCallFailed());
}

TEST_F(AndroidClients, PayPointsNullEntriesBecomeEmptyAndTheArrayKeepsItsLength) {
  // The arguments follow the order of the checks below, from id and code to localizedDesc. All the
  // texts differ, so two swapped fields would be noticed.
  scripted.CallStatic("addPayPoint", 7, "gold_60", "60 Gold", 600, 6.49f, "$6.49", "USD", "sixty", "60 G", "60 g d");
  scripted.CallStatic("addNullPayPoint");
  scripted.CallStatic("addPayPoint", 9, "no_ads", "No Ads", 1200, 12.0f, "$12", "USD", "", "", "");

  const MyApp::Api::PayPoint p = client->GetPayPoint(7);
  EXPECT_EQ(p.id, 7);
  EXPECT_EQ(p.code, "gold_60");
  EXPECT_EQ(p.name, "60 Gold");
  EXPECT_EQ(p.price, 600);
  EXPECT_FLOAT_EQ(p.localizedPrice, 6.49f);
  EXPECT_EQ(p.localizedPriceString, "$6.49");
  EXPECT_EQ(p.isoCurrencyCode, "USD");
  EXPECT_EQ(p.desc, "sixty");
  EXPECT_EQ(p.localizedName, "60 G");
  EXPECT_EQ(p.localizedDesc, "60 g d");
  // An id the backend doesn't know gives an empty pay point, as a null entry in the array does.
  EXPECT_TRUE(client->GetPayPoint(8).IsEmpty());

  const auto all = client->GetPayPoints();
  // The null entry sits in the middle on purpose: skipping it would give a size of 2 and move
  // no_ads to index 1.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].code, "gold_60");
  EXPECT_TRUE(all[1].IsEmpty());
  EXPECT_EQ(all[2].price, 1200);
}

// The record is the three keys payId, payCode and payName. The test looks at it at two moments:
// while Java is inside pay, and while the failure event is being delivered.
TEST_F(AndroidClients, ThePayRecordIsWrittenBeforePayAndClearedBeforeTheEvent) {
  bool recordDuringPay = false;
  Engine::Java::Proxy probe("java.lang.Runnable");
  // The backend runs this Runnable during its pay call, so the handler reads the settings before
  // Pay has returned. A record written after the Java call would not be there yet.
  probe.On("run", [&](const Engine::Java::ProxyArgs&) {
    recordDuringPay = PlayerPrefsX::HasKey("payId") && PlayerPrefsX::GetInt("payId") == 7 &&
                      PlayerPrefsX::GetString("payCode") == "gold_60" && PlayerPrefsX::GetString("payName") == "60 Gold";
  });
  scripted.CallStatic("probeOn", "pay", probe.Create());

  // Starts as true, the failing value, so the check below also fails if the event never arrives.
  bool recordAtEvent = true;
  FailedEventArgs got;
  client->OnPayFailure().Subscribe([&](const void* sender, const FailedEventArgs& e) {
    EXPECT_EQ(sender, client.get());
    recordAtEvent = PlayerPrefsX::HasKey("payId") || PlayerPrefsX::HasKey("payCode") || PlayerPrefsX::HasKey("payName");
    got = e;
  });
  client->Pay(7, "gold_60", "60 Gold", 600);
  // Checked before any Frame: the probe runs inside the call and not through the queue.
  EXPECT_TRUE(recordDuringPay);
  EXPECT_EQ(SdkProxyClient::PayId(), 7);
  scripted.CallStatic("fireIntString", "pay", "onPayFailure", 3, "declined");
  Frame();
  // False only if all three keys were gone when the handler ran, so a handler that starts a new
  // payment can't have its record wiped by the old one.
  EXPECT_FALSE(recordAtEvent);
  EXPECT_EQ(got.Code, 3);
  EXPECT_EQ(got.Message, "declined");
  EXPECT_FALSE(PlayerPrefsX::HasKey("payName"));
}

// Goes through the facade, which passes the client's events on with itself as the sender; the
// payment test above subscribes to the client directly and gets the client instead.
TEST_F(AndroidClients, EveryCallbackComesBackAsItsEventThroughTheFacade) {
  MyApp::Api::SdkProxy::UseClient(client);
  MyApp::Api::SdkProxy& proxy = MyApp::Api::SdkProxy::Instance();
  std::vector<std::string> seen;
  // The returned handler outlives this call, so it copies the name pointer, which is fine for the
  // string literals used here, and refers to the test's own list.
  auto plain = [&](const char* name) {
    return [&seen, name](const void* sender, const EventArgs&) {
      EXPECT_EQ(sender, &MyApp::Api::SdkProxy::Instance());
      seen.push_back(name);
    };
  };
  // Writes code and message into the entry, so one text comparison covers the event and its
  // arguments, as in "PayFailure(3,declined)".
  auto failed = [&](const char* name) {
    return [&seen, name](const void*, const FailedEventArgs& e) {
      seen.push_back(std::string(name) + "(" + std::to_string(e.Code) + "," + e.Message + ")");
    };
  };
  auto login = [&](const char* name) {
    return [&seen, name](const void*, const LoginEventArgs& e) {
      seen.push_back(std::string(name) + "(" + std::to_string(e.Code) + "," + e.Message + ")");
    };
  };
  proxy.OnPaySuccess().Subscribe(plain("PaySuccess"));
  proxy.OnPayFailure().Subscribe(failed("PayFailure"));
  proxy.OnPayCanceled().Subscribe(plain("PayCanceled"));
  proxy.OnExcodeSuccess().Subscribe([&](const void*, const SuccessEventArgs& e) {
    seen.push_back("ExcodeSuccess(" + std::to_string(e.Code) + "," + e.Message + ")");
  });
  proxy.OnExcodeFailure().Subscribe(failed("ExcodeFailure"));
  proxy.OnExcodeCanceled().Subscribe(plain("ExcodeCanceled"));
  proxy.OnExitConfirm().Subscribe(plain("ExitConfirm"));
  proxy.OnExitCancel().Subscribe(plain("ExitCancel"));
  proxy.OnInitSuccess().Subscribe(plain("InitSuccess"));
  proxy.OnLoginSuccess().Subscribe(login("LoginSuccess"));
  proxy.OnLoginFailure().Subscribe(failed("LoginFailure"));
  proxy.OnLogout().Subscribe(plain("Logout"));
  proxy.OnUserDataLoaded().Subscribe(login("UserDataLoaded"));
  proxy.OnUserDataUpdate().Subscribe(login("UserDataUpdate"));
  proxy.OnCheckSensitiveSuccess().Subscribe(plain("SensitiveSuccess"));
  proxy.OnCheckSensitiveFailure().Subscribe(failed("SensitiveFailure"));

  // request hands a listener to Java, fire calls that listener back, and expected is the one entry
  // this must add.
  struct Case {
    std::function<void()> request;
    std::function<void()> fire;
    std::string expected;
  };
  // A member can't be captured by name in a lambda, so the helpers below capture this local
  // reference.
  Class& s = scripted;
  // The fire helpers only build a closure; the Java call happens when the loop runs the case,
  // after its request.
  auto fire = [&s](const char* kind, const char* cb) { return [&s, kind, cb] { s.CallStatic("fire", kind, cb); }; };
  auto fireIS = [&s](const char* kind, const char* cb, int code, const char* msg) {
    return [&s, kind, cb, code, msg] { s.CallStatic("fireIntString", kind, cb, code, msg); };
  };
  auto fireS = [&s](const char* kind, const char* cb, const char* msg) {
    return [&s, kind, cb, msg] { s.CallStatic("fireString", kind, cb, msg); };
  };
  auto fireJ = [&s](const char* kind, const char* cb, const char* json) {
    return [&s, kind, cb, json] { s.CallStatic("fireJson", kind, cb, json); };
  };
  auto pay = [&] { proxy.Pay(7, "c", "n", 600); };
  // CheckPay reports through the same kind of listener as Pay, so its case below fires under "pay"
  // too.
  auto checkPay = [&] { proxy.CheckPay(7, "c"); };
  auto exit = [&] { proxy.Exit(); };
  auto loginRequest = [&] { proxy.Login(); };
  auto excode = [&] { proxy.ExCode("AB"); };
  auto sensitive = [&] { proxy.CheckSensitive("w"); };
  // The game never passes an OnInitListener; the SDK may still report on its own.
  auto init = [&] {
    // The null carries a class because Java methods are looked up by the declared types of their
    // arguments.
    Class::Find("com.myapp.sdkproxy.SdkProxy")
        .CallStatic("init", Engine::Java::Object::Null("java.lang.Object"), MyApp::Android::OnInitListener::Create());
  };
  // A callback that brings only a text or a JSON object arrives with code 0, and the JSON is
  // passed on as its text. Logout and both user data events come through the login listener.
  Case cases[] = {
      {pay, fire("pay", "onPaySuccess"), "PaySuccess"},
      {pay, fireIS("pay", "onPayFailure", 3, "declined"), "PayFailure(3,declined)"},
      {checkPay, fire("pay", "onPayCanceled"), "PayCanceled"},
      {exit, fire("exit", "onExitConfirm"), "ExitConfirm"},
      {exit, fire("exit", "onExitCancel"), "ExitCancel"},
      {loginRequest, fireJ("login", "onSuccess", "{\"uid\":\"u1\"}"), "LoginSuccess(0,{\"uid\":\"u1\"})"},
      {loginRequest, fireS("login", "onFailure", "offline"), "LoginFailure(0,offline)"},
      {loginRequest, fire("login", "onLogout"), "Logout"},
      {loginRequest, fireJ("login", "onUserDataLoaded", "{\"d\":1}"), "UserDataLoaded(0,{\"d\":1})"},
      {loginRequest, fireJ("login", "onUserDataUpdate", "{\"d\":2}"), "UserDataUpdate(0,{\"d\":2})"},
      {excode, fireJ("excode", "onSuccess", "{\"award\":50}"), "ExcodeSuccess(0,{\"award\":50})"},
      {excode, fireS("excode", "onFailure", "used"), "ExcodeFailure(0,used)"},
      {excode, fire("excode", "onCanceled"), "ExcodeCanceled"},
      {sensitive, fire("sensitive", "onSuccess"), "SensitiveSuccess"},
      {sensitive, fireIS("sensitive", "onFailure", 2, "rude"), "SensitiveFailure(2,rude)"},
      {init, fire("init", "onInitSuccess"), "InitSuccess"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    seen.clear();
    c.request();
    c.fire();
    // Java has already called back here, but the event waits for the frame, so game code is never
    // entered from inside a Java call.
    EXPECT_TRUE(seen.empty()) << "delivered before the frame";
    Frame();
    // Compares the whole list, so a callback that raised its own event and another one besides
    // would fail.
    EXPECT_EQ(seen, std::vector<std::string>{c.expected});
  }
  // An init failure is ignored.
  seen.clear();
  // Asks again so that there is a fresh listener to fire the failure on.
  init();
  scripted.CallStatic("fireIntString", "init", "onInitFailure", 5, "x");
  Frame();
  EXPECT_TRUE(seen.empty());
}

// The app makes its client once; a world made later (a test's, or after a restart of the
// game loop) still gets the callbacks of the requests made in it.
TEST_F(AndroidClients, ANewWorldGetsTheCallbacksOfAnOlderClient) {
  // The old world is destroyed before the new one is made, while the client created under it lives
  // on. Delivery must therefore not be tied to the world that was there when the client was
  // created.
  world.reset();
  world = std::make_unique<Engine::World>();
  int cancels = 0;
  client->OnExitCancel().Subscribe([&](const void*, const EventArgs&) { ++cancels; });
  client->Exit();
  Fire("exit", "onExitCancel");
  Frame();
  EXPECT_EQ(cancels, 1);
}

// A pending exit dialog can outlast the client. Its cancel then has nobody to tell and is dropped,
// while its confirm must still end the game.
TEST_F(AndroidClients, WithoutAClientCallbacksAreDroppedButAnExitConfirmStillQuits) {
  int events = 0;
  client->OnExitCancel().Subscribe([&](const void*, const EventArgs&) { ++events; });
  client->Exit();
  // Dropped after the request, so Java still holds the listener when the callback is fired.
  client.reset();  // the last client is gone
  EXPECT_EQ(SdkProxyClient::Instance(), nullptr);
  Fire("exit", "onExitCancel");
  Frame();
  EXPECT_EQ(events, 0);
  // A cancel must not quit; this also makes sure the flag is clear before the confirm is tried.
  EXPECT_FALSE(world->QuitRequested());

  // The first client is gone, so a second one is needed to get an exit request to Java.
  auto other = SdkProxyClient::Create();
  other->Exit();
  other.reset();
  Fire("exit", "onExitConfirm");
  Frame();
  EXPECT_TRUE(world->QuitRequested());
}

// The marker text travels both ways: in the login answer, in user data sent and returned, and in
// the redeem code and its award.
TEST_F(AndroidClients, LoginAndUserDataTextsNeverReachTheLog) {
  const std::string secret = "tok-3f9a-SECRET";
  // Opened before the first request and read after the frame, so it covers lines written on
  // sending, on the callback and on delivery.
  Engine::Log::Capture capture;
  client->Login();
  scripted.CallStatic("fireJson", "login", "onSuccess", "{\"uid\":\"" + secret + "\",\"token\":\"" + secret + "\"}");
  client->UpdateUserData("{\"save\":\"" + secret + "\"}");
  scripted.CallStatic("fireJson", "login", "onUserDataUpdate", "{\"save\":\"" + secret + "\"}");
  client->ExCode(secret);
  scripted.CallStatic("fireJson", "excode", "onSuccess", "{\"award\":\"" + secret + "\"}");
  Frame();
  for (const auto& line : capture.Lines()) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
}

// Create only remembers the position and makes no Java call. Showing at TopLeft applies to that
// one call: the load after Destroy still asks for BOTTOM. ShowAd without a position sends none.
TEST_F(AndroidClients, BannerPositionsGoAsJavaConstantsAndTheStoredOneStays) {
  auto banner = std::make_shared<MyApp::Android::BannerAdClient>();
  banner->Create(MyApp::Api::AdPosition::Bottom, "");
  banner->LoadAd();
  banner->ShowAd(MyApp::Api::AdPosition::TopLeft);
  banner->ShowAd();
  banner->HideAd();
  banner->IsLoaded();
  banner->Destroy();
  banner->LoadAd();
  EXPECT_EQ(TakeLog(),
            "loadBannerAd(null, AdPosition.BOTTOM, OnAdListener)\nshowBannerAd(null, AdPosition.TOPLEFT)\n"
            "showBannerAd(null)\nhideBannerAd(null)\nisBannerAdLoaded(null)\ndestroyBannerAd(null)\n"
            "loadBannerAd(null, AdPosition.BOTTOM, OnAdListener)");
}

// Eight callbacks are fired and six events expected. onAdOpening is the one that arrives as
// "clicked", and onAdStarted and onAdCompleted have no counterpart among the interstitial's
// events.
TEST_F(AndroidClients, AdCallbacksBecomeTheClientsEvents) {
  auto interstitial = std::make_shared<MyApp::Android::InterstitialAdClient>();
  std::vector<std::string> seen;
  auto note = [&](const char* name) { return [&seen, name](const void*, const EventArgs&) { seen.push_back(name); }; };
  interstitial->OnAdLoaded().Subscribe(note("loaded"));
  interstitial->OnAdOpened().Subscribe(note("opened"));
  interstitial->OnAdClicked().Subscribe(note("clicked"));
  interstitial->OnAdClosed().Subscribe(note("closed"));
  interstitial->OnAdLeavingApplication().Subscribe(note("left"));
  interstitial->OnAdFailed().Subscribe([&](const void*, const FailedEventArgs& e) {
    seen.push_back("failed(" + std::to_string(e.Code) + "," + e.Message + ")");
  });
  interstitial->LoadAd();
  EXPECT_EQ(TakeLog(), "loadInterstitialAd(null, OnAdListener)");
  for (const char* cb : {"onAdLoaded", "onAdOpening", "onAdOpened", "onAdStarted", "onAdClosed", "onAdLeftApplication",
                         "onAdCompleted"}) {
    Fire("INTERSTITIAL", cb);
  }
  scripted.CallStatic("fireString", "INTERSTITIAL", "onAdFailed", "no fill");
  // One frame delivers everything queued so far, in the order it was fired.
  Frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "clicked", "opened", "closed", "left", "failed(0,no fill)"}));

  // A dropped client's listener drops its callbacks.
  interstitial.reset();
  // Java still has the listener, but the client behind it is gone; the count stays at the 6 from
  // above.
  Fire("INTERSTITIAL", "onAdLoaded");
  Frame();
  EXPECT_EQ(seen.size(), 6u);
}

// The first reward's amount is kept under r_amount and reported for later rewards too, whatever
// Java sends. Here 2.5 coins come first, so the 7 gems are reported as 2.5; only the type is taken
// from the new callback.
TEST_F(AndroidClients, RewardedVideoReportsTheFirstAmountEverReceived) {
  MyApp::Api::RewardVideoAd video("");
  std::vector<std::string> seen;
  video.OnAdRewarded().Subscribe([&](const void* sender, const MyApp::Api::RewardEventArgs& e) {
    EXPECT_EQ(sender, &video);
    // std::to_string prints six decimals, hence "2.500000" in the expected texts.
    seen.push_back(e.Type + ":" + std::to_string(e.Amount));
  });
  video.OnAdStarted().Subscribe([&](const void*, const EventArgs&) { seen.push_back("started"); });
  video.OnAdCompleted().Subscribe([&](const void*, const EventArgs&) { seen.push_back("completed"); });
  video.LoadAd();
  EXPECT_EQ(TakeLog(), "loadRewardVideoAd(null, OnAdListener)");
  // The scripted backend doesn't load anything by itself; this sets what it answers to IsLoaded.
  scripted.CallStatic("setAdLoaded", "REWARDVIDEO", true);
  EXPECT_TRUE(video.IsLoaded());
  video.ShowAd();
  Fire("REWARDVIDEO", "onAdStarted");
  scripted.CallStatic("fireReward", "REWARDVIDEO", "coins", 2.5f);
  Fire("REWARDVIDEO", "onAdCompleted");
  scripted.CallStatic("fireReward", "REWARDVIDEO", "gems", 7.0f);
  Frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"started", "coins:2.500000", "completed", "gems:2.500000"}));
  // The stored value is still the first amount, so the second reward did not overwrite it.
  EXPECT_FLOAT_EQ(PlayerPrefsX::GetFloat("r_amount"), 2.5f);
}

}  // namespace
