// The Java side of the platform SDK, driven from C++ through the bridge the way the game's
// Android client calls it: exact method names, argument order and JNI types.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/java/Class.h"
#include "engine/java/Jvm.h"
#include "engine/java/Proxy.h"
#include "engine/log/Log.h"

namespace {

using Engine::Java::Class;
using Engine::Java::Jvm;
using Engine::Java::Object;
using Engine::Java::Proxy;
using Engine::Java::ProxyArgs;

// The trailing dot lets a bare class name be appended directly, so "PayPoint" becomes
// "com.myapp.sdkproxy.PayPoint".
constexpr const char* Pkg = "com.myapp.sdkproxy.";

// Builds the dotted class name that Class::Find and the typed object calls take. Array types are
// written out in JNI form instead, as in the getPayPoints calls.
std::string P(const char* name) { return std::string(Pkg) + name; }

// Records every callback of a listener proxy as "method(args)".
struct Recorder {
  // Callbacks in the order they ran, across every listener made from this recorder.
  std::vector<std::string> events;
  // Filled in step with events, so entry i is the thread that ran events[i].
  std::vector<std::thread::id> threads;

  // Builds a Java listener for the named interface whose handlers append to this recorder. Each
  // pair gives a method name and the formatter that turns its arguments into text. The handlers
  // keep a raw pointer to the recorder, so it must stay at the same address and outlive any drain
  // that can still deliver to them.
  Object Make(const char* interfaceName, const std::vector<std::pair<std::string, std::function<std::string(const ProxyArgs&)>>>& methods) {
    Proxy proxy(P(interfaceName));
    for (const auto& [name, format] : methods) {
      // The name and formatter are copied into the handler because the method list is usually a
      // temporary that is gone by the time Java calls back. Only the recorder itself is reached
      // through a pointer.
      proxy.On(name, [this, name = name, format = format](const ProxyArgs& a) {
        events.push_back(name + "(" + format(a) + ")");
        threads.push_back(std::this_thread::get_id());
      });
    }
    return proxy.Create();
  }
};

std::string None(const ProxyArgs&) { return ""; }
// Joins a code and a message with a comma and no space, so code 3 with "declined" is recorded as
// "3,declined".
std::string IntString(const ProxyArgs& a) { return std::to_string(a.Int(0)) + "," + a.String(1); }
std::string Str(const ProxyArgs& a) { return a.String(0); }
// Takes the argument's text form with ToString rather than reading it as a Java string, which is
// what Str does. The expected events therefore compare the JSON text exactly.
std::string Json(const ProxyArgs& a) { return a.ToString(0); }

// The factories below all follow this pattern: the method names must match the Java interface
// exactly, and each formatter must match the argument types of its callback.
Object PayListener(Recorder& r) {
  return r.Make("OnPayListener", {{"onPaySuccess", None}, {"onPayFailure", IntString}, {"onPayCanceled", None}});
}
Object ExitListener(Recorder& r) {
  return r.Make("OnExitListener", {{"onExitConfirm", None}, {"onExitCancel", None}});
}
// One listener type serves login, logout and both user data requests, so it carries the callbacks
// of all four.
Object LoginListener(Recorder& r) {
  return r.Make("OnLoginListener", {{"onSuccess", Json},
                                    {"onFailure", Str},
                                    {"onLogout", None},
                                    {"onUserDataLoaded", Json},
                                    {"onUserDataUpdate", Json}});
}
Object ExcodeListener(Recorder& r) {
  return r.Make("OnExcodeListener", {{"onSuccess", Json}, {"onFailure", Str}, {"onCanceled", None}});
}
Object SensitiveListener(Recorder& r) {
  return r.Make("OnCheckSensitiveListener", {{"onSuccess", None}, {"onFailure", IntString}});
}
Object InitListener(Recorder& r) {
  return r.Make("OnInitListener", {{"onInitSuccess", None}, {"onInitFailure", IntString}});
}
Object AdListener(Recorder& r) {
  // std::to_string prints a float with six decimals, so a reward of 2.5 coins is recorded as
  // "coins,2.500000".
  auto reward = [](const ProxyArgs& a) { return a.String(0) + "," + std::to_string(a.Float(1)); };
  return r.Make("OnAdListener", {{"onAdLoaded", None},
                                 {"onAdFailed", Str},
                                 {"onAdOpened", None},
                                 {"onAdOpening", None},
                                 {"onAdStarted", None},
                                 {"onAdClosed", None},
                                 {"onAdRewarded", reward},
                                 {"onAdLeftApplication", None},
                                 {"onAdCompleted", None}});
}

// Puts a scripted Java backend behind the SDK's static methods. Tests call the SDK through the
// bridge, then use the backend to read the logged request, preset an answer or fire a callback.
// Fired callbacks wait in the SDK's main-thread queue until Drain runs them, which stands in for
// the game's frame.
class SdkProxyJava : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes before the lookups, so both class handles and the installed backend belong
    // to the fresh state.
    Jvm::ResetState();
    sdk = Class::Find(P("SdkProxy"));
    scripted = Class::Find(P("ScriptedBackend"));
    // A missing class ends SetUp here and skips the test body, instead of letting every later call
    // fail with a less clear message.
    ASSERT_TRUE(sdk);
    ASSERT_TRUE(scripted);
    scripted.CallStatic("install");
  }
  // The backend is static Java state, so it would otherwise stay installed for whatever runs next.
  void TearDown() override { scripted.CallStatic("uninstall"); }

  // Reading the log also empties it: the request test compares each result with one call's entry
  // alone. Several calls since the last read come back as lines joined by newlines.
  std::string TakeLog() { return scripted.CallStatic<std::string>("takeLog"); }
  // Runs the callbacks queued so far and returns how many ran, which lets tests tell one delivery
  // from none or two.
  int Drain() { return sdk.CallStatic<int>("runMainThreadTasks"); }
  // Reads an enum constant as a static field. The class name is passed twice because the field's
  // declared type is the enum itself.
  Object Position(const char* name) { return Class::Find(P("AdPosition")).GetStaticObject(name, P("AdPosition")); }

  Class sdk;
  Class scripted;
  // The activity argument: absent on the desktop, declared as the SDK declares it.
  Object act = Object::Null("java.lang.Object");
};

TEST_F(SdkProxyJava, EveryRequestReachesJavaWithItsNamesOrderAndTypes) {
  // Shared by all the listeners in the table. Nothing is fired or drained in this test, so only
  // the listener's type matters here, not its events.
  Recorder r;
  struct Case {
    std::function<void()> call;
    // The backend's rendering of the call: integers end in "i", strings are quoted with inner
    // quotes left unescaped, enum constants carry their type name, and listeners appear as their
    // interface name. This makes a swapped argument or a wrong overload visible. The toast row
    // also sends non-ASCII UTF-8 text, which must survive the trip into Java and back.
    std::string logged;
  } cases[] = {
      {[&] { sdk.CallStatic("showToast", act, "\xE5\x86\x8D\xE6\x8C\x89\xE4\xB8\x80\xE6\xAC\xA1", 2000); },
       "showToast(null, \"\xE5\x86\x8D\xE6\x8C\x89\xE4\xB8\x80\xE6\xAC\xA1\", 2000i)"},
      {[&] { sdk.CallStatic<std::string>("getConfig"); }, "getConfig()"},
      {[&] { sdk.CallStatic<std::string>("getChannel"); }, "getChannel()"},
      {[&] { sdk.CallStatic<std::string>("getAppName"); }, "getAppName()"},
      {[&] { sdk.CallStatic<std::string>("getPackageName"); }, "getPackageName()"},
      {[&] { sdk.CallStatic<std::string>("getAppVersionName"); }, "getAppVersionName()"},
      {[&] { sdk.CallStatic<std::string>("getAppVersionCode"); }, "getAppVersionCode()"},
      {[&] { sdk.CallStatic<bool>("isStartFromGameCenter"); }, "isStartFromGameCenter()"},
      {[&] { sdk.CallStatic<std::string>("getAppInfo", ".", "demoAd"); }, "getAppInfo(\".\", \"demoAd\")"},
      {[&] { sdk.CallStatic("onMoreGame", act); }, "onMoreGame(null)"},
      {[&] { sdk.CallStatic("startFromGameCenter", act); }, "startFromGameCenter(null)"},
      {[&] { sdk.CallStatic("showFloatAd", act, 3); }, "showFloatAd(null, 3i)"},
      {[&] { sdk.CallStatic("hideFloatAd", act); }, "hideFloatAd(null)"},
      {[&] { sdk.CallStatic("logEvent", "level_up", "{\"level\":3}"); }, "logEvent(\"level_up\", \"{\"level\":3}\")"},
      {[&] { sdk.CallStatic("pay", act, "7", "gold_60", "60 Gold", 600, PayListener(r).As(P("OnPayListener"))); },
       "pay(null, \"7\", \"gold_60\", \"60 Gold\", 600i, OnPayListener)"},
      {[&] { sdk.CallStatic("check_pay", act, "7", "gold_60", PayListener(r).As(P("OnPayListener"))); },
       "check_pay(null, \"7\", \"gold_60\", OnPayListener)"},
      {[&] { sdk.CallStatic("onExit", act, ExitListener(r)); }, "onExit(null, OnExitListener)"},
      {[&] { sdk.CallStatic("login", act, LoginListener(r)); }, "login(null, OnLoginListener)"},
      {[&] { sdk.CallStatic("logout", act, LoginListener(r)); }, "logout(null, OnLoginListener)"},
      {[&] { sdk.CallStatic("loadUserData", act, LoginListener(r)); }, "loadUserData(null, OnLoginListener)"},
      {[&] { sdk.CallStatic("updateUserData", act, "{\"a\":1}", LoginListener(r)); },
       "updateUserData(null, \"{\"a\":1}\", OnLoginListener)"},
      {[&] { sdk.CallStatic("excode", act, ExcodeListener(r)); }, "excode(null, OnExcodeListener)"},
      {[&] { sdk.CallStatic("excode", act, "ABCD-1234", ExcodeListener(r)); },
       "excode(null, \"ABCD-1234\", OnExcodeListener)"},
      {[&] { sdk.CallStatic("checkSensitive", act, "word", SensitiveListener(r)); },
       "checkSensitive(null, \"word\", OnCheckSensitiveListener)"},
      {[&] { sdk.CallStaticObject("getPayPoint", P("PayPoint"), "7"); }, "getPayPoint(\"7\")"},
      {[&] { sdk.CallStaticObject("getPayPoints", "[Lcom/myapp/sdkproxy/PayPoint;"); }, "getPayPoints()"},
      {[&] { sdk.CallStatic("init", act, InitListener(r)); }, "init(null, OnInitListener)"},
      {[&] { sdk.CallStatic("loadBannerAd", act, Position("BOTTOM"), AdListener(r)); },
       "loadBannerAd(null, AdPosition.BOTTOM, OnAdListener)"},
      {[&] { sdk.CallStatic("showBannerAd", act); }, "showBannerAd(null)"},
      {[&] { sdk.CallStatic("showBannerAd", act, Position("TOPCENTER")); }, "showBannerAd(null, AdPosition.TOPCENTER)"},
      {[&] { sdk.CallStatic("hideBannerAd", act); }, "hideBannerAd(null)"},
      {[&] { sdk.CallStatic("loadInterstitialAd", act, AdListener(r)); }, "loadInterstitialAd(null, OnAdListener)"},
      {[&] { sdk.CallStatic("loadFullScreenAd", act, AdListener(r)); }, "loadFullScreenAd(null, OnAdListener)"},
      {[&] { sdk.CallStatic("loadRewardVideoAd", act, AdListener(r)); }, "loadRewardVideoAd(null, OnAdListener)"},
  };
  for (const auto& c : cases) {
    // Names the failing row, since all rows share the same assertions.
    SCOPED_TRACE(c.logged);
    c.call();
    // Checked before TakeLog, which makes a bridge call of its own and would replace the status
    // being tested.
    EXPECT_FALSE(Jvm::LastCallFailed());
    EXPECT_EQ(TakeLog(), c.logged);
  }
  // The four operations every ad format has.
  for (const char* ad : {"BannerAd", "InterstitialAd", "FullScreenAd", "RewardVideoAd"}) {
    SCOPED_TRACE(ad);
    const std::string name(ad);
    sdk.CallStatic<bool>("is" + name + "Loaded", act);
    // The banner's show call is left out because the table above already covers both of its forms,
    // with and without a position.
    if (name != "BannerAd") sdk.CallStatic("show" + name, act);
    sdk.CallStatic("destroy" + name, act);
    EXPECT_FALSE(Jvm::LastCallFailed());
    // The log is read once after all the calls, so this also checks their order. For
    // "FullScreenAd" the text is isFullScreenAdLoaded(null), showFullScreenAd(null) and
    // destroyFullScreenAd(null), one per line.
    EXPECT_EQ(TakeLog(), name == "BannerAd" ? "is" + name + "Loaded(null)\ndestroy" + name + "(null)"
                                            : "is" + name + "Loaded(null)\nshow" + name + "(null)\ndestroy" + name + "(null)");
  }
}

TEST_F(SdkProxyJava, AnswersComeBackFromJava) {
  // Answers are keyed by method name. For getAppInfo the key also holds the requested field after
  // a colon, so "getAppInfo:channelFlag" answers only that field.
  scripted.CallStatic("answer", "getConfig", "{\"r_amount\":2}");
  // Answers are set as text, even for a method that returns a boolean such as
  // isStartFromGameCenter below.
  scripted.CallStatic("answer", "getAppVersionCode", "42");
  scripted.CallStatic("answer", "getAppInfo:channelFlag", "y");
  scripted.CallStatic("answer", "isStartFromGameCenter", "true");
  scripted.CallStatic("setAdLoaded", "REWARDVIDEO", true);
  EXPECT_EQ(sdk.CallStatic<std::string>("getConfig"), "{\"r_amount\":2}");
  EXPECT_EQ(sdk.CallStatic<std::string>("getAppVersionCode"), "42");
  EXPECT_EQ(sdk.CallStatic<std::string>("getAppInfo", ".", "channelFlag"), "y");
  // A field with no scripted answer gives an empty string, not the answer of another field.
  EXPECT_EQ(sdk.CallStatic<std::string>("getAppInfo", ".", "unknown"), "");
  EXPECT_TRUE(sdk.CallStatic<bool>("isStartFromGameCenter"));
  EXPECT_TRUE(sdk.CallStatic<bool>("isRewardVideoAdLoaded", act));
  // Only the reward video was marked as loaded, so this shows that the flag is kept per ad format.
  EXPECT_FALSE(sdk.CallStatic<bool>("isBannerAdLoaded", act));
}

TEST_F(SdkProxyJava, AThrowingGetConfigIsAFailedCallAndTheBridgeStaysUsable) {
  scripted.CallStatic("throwOn", "getConfig");
  // Capturing has to start before the call, or the logged exception would be missed.
  Engine::Log::Capture capture;
  const std::string config = sdk.CallStatic<std::string>("getConfig");
  // The returned value alone can't show the failure, because an unscripted method also answers
  // with an empty string. This flag is what tells the two apart.
  EXPECT_TRUE(Jvm::LastCallFailed());
  EXPECT_EQ(config, "");  // the client turns a failed getConfig into "{}"
  EXPECT_EQ(capture.Count("getConfig failed on purpose"), 1);
  // This call returns the same empty string but succeeds, which proves that the earlier exception
  // is no longer pending and that the failure flag describes only the latest call.
  EXPECT_EQ(sdk.CallStatic<std::string>("getChannel"), "");
  EXPECT_FALSE(Jvm::LastCallFailed());
}

TEST_F(SdkProxyJava, PayPointsWithTheirGettersAndNullEntries) {
  // The id is stored as an integer but looked up as text, so 7 here is found below with "7". The
  // last three strings are the description, the localized name and the localized description, in
  // the order the getters confirm.
  scripted.CallStatic("addPayPoint", 7, "gold_60", "60 Gold", 600, 6.49f, "$6.49", "USD", "sixty", "60 G", "60 g d");
  // Placed between two real entries, so that a list which drops nulls would show up as a wrong
  // size and a shifted index.
  scripted.CallStatic("addNullPayPoint");
  scripted.CallStatic("addPayPoint", 9, "no_ads", "No Ads", 1200, 12.0f, "$12", "USD", "", "", "");

  Object p = sdk.CallStaticObject("getPayPoint", P("PayPoint"), "7");
  ASSERT_FALSE(p.IsNull());
  EXPECT_EQ(p.Call<int>("getId"), 7);
  EXPECT_EQ(p.Call<std::string>("getCode"), "gold_60");
  EXPECT_EQ(p.Call<std::string>("getName"), "60 Gold");
  EXPECT_EQ(p.Call<int>("getPrice"), 600);
  // Compared with a float tolerance, since 6.49 has no exact binary form.
  EXPECT_FLOAT_EQ(p.Call<float>("getLocalizedPrice"), 6.49f);
  EXPECT_EQ(p.Call<std::string>("getLocalizedPriceString"), "$6.49");
  EXPECT_EQ(p.Call<std::string>("getIsoCurrencyCode"), "USD");
  EXPECT_EQ(p.Call<std::string>("getDesc"), "sixty");
  EXPECT_EQ(p.Call<std::string>("getLocalizedName"), "60 G");
  EXPECT_EQ(p.Call<std::string>("getLocalizedDesc"), "60 g d");
  // An unknown id is a normal null result, not an error, so the call status stays good.
  EXPECT_TRUE(sdk.CallStaticObject("getPayPoint", P("PayPoint"), "8").IsNull());
  EXPECT_FALSE(Jvm::LastCallFailed());

  // An array return type is given in JNI descriptor form, with slashes and a closing semicolon,
  // while Elements takes the dotted name of the element type.
  auto all = sdk.CallStaticObject("getPayPoints", "[Lcom/myapp/sdkproxy/PayPoint;").Elements(P("PayPoint"));
  // A fatal check, because the lines below index up to 2.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].Call<std::string>("getCode"), "gold_60");
  EXPECT_TRUE(all[1].IsNull());
  EXPECT_EQ(all[2].Call<int>("getPrice"), 1200);
}

TEST_F(SdkProxyJava, AdPositionHasItsTwelveConstants) {
  Class position = Class::Find(P("AdPosition"));
  // The order matters: each name's index is compared with the Java ordinal, so TOP must be 1 and
  // BOTTOMCENTER 11. Adding, moving or renaming a constant on the Java side means changing this
  // list and the loop's count with it.
  const char* names[] = {"NONE",       "TOP",        "BOTTOM",      "TOPLEFT",   "TOPRIGHT",  "BOTTOMLEFT",
                         "BOTTOMRIGHT", "CENTER",    "LEFTCENTER",  "RIGHTCENTER", "TOPCENTER", "BOTTOMCENTER"};
  for (int i = 0; i < 12; ++i) {
    Object value = position.GetStaticObject(names[i], P("AdPosition"));
    ASSERT_FALSE(value.IsNull()) << names[i];
    EXPECT_EQ(value.Call<int>("ordinal"), i);
    EXPECT_EQ(value.ToString(), names[i]);
  }
}

// Each listener callback, fired by the SDK, comes back to C++ with its arguments, and only
// when the game drains the main-thread queue.
TEST_F(SdkProxyJava, CallbacksComeBackOnTheMainThreadDrain) {
  // One round trip: listener builds the Java listener on a given recorder, request hands it to the
  // SDK, fire makes the backend call one of its methods, and expected is the single event that
  // must be recorded.
  struct Case {
    const char* kind;
    std::function<Object(Recorder&)> listener;
    std::function<void(const Object&)> request;
    std::function<void()> fire;
    std::string expected;
  };
  // A local reference, because a lambda can capture it by name but can't do so with a fixture
  // member. It refers to the member itself, so it stays valid in the lambdas returned below.
  Class& s = scripted;
  // Returns a deferred call, so the table can be built before any listener is registered. The
  // inner lambda copies kind and cb because they are parameters of the outer one and are gone once
  // it returns; the helpers below do the same.
  auto fire = [&](const char* kind, const char* cb) { return [&s, kind, cb] { s.CallStatic("fire", kind, cb); }; };
  auto fireIS = [&](const char* kind, const char* cb, int code, const char* msg) {
    return [&s, kind, cb, code, msg] { s.CallStatic("fireIntString", kind, cb, code, msg); };
  };
  auto fireS = [&](const char* kind, const char* cb, const char* msg) {
    return [&s, kind, cb, msg] { s.CallStatic("fireString", kind, cb, msg); };
  };
  // Separate from fireS because these callbacks receive their argument as JSON, not as a plain
  // string.
  auto fireJ = [&](const char* kind, const char* cb, const char* json) {
    return [&s, kind, cb, json] { s.CallStatic("fireJson", kind, cb, json); };
  };
  // The requests below fix every argument except the listener, since only the delivery of
  // callbacks is tested here.
  auto pay = [&](const Object& l) { sdk.CallStatic("pay", act, "7", "c", "n", 600, l); };
  auto exit = [&](const Object& l) { sdk.CallStatic("onExit", act, l); };
  auto login = [&](const Object& l) { sdk.CallStatic("login", act, l); };
  auto excode = [&](const Object& l) { sdk.CallStatic("excode", act, l); };
  auto sensitive = [&](const Object& l) { sdk.CallStatic("checkSensitive", act, "w", l); };
  auto init = [&](const Object& l) { sdk.CallStatic("init", act, l); };
  // Reward video stands for all the ad formats, and it is the one for which onAdRewarded makes
  // sense. Its callbacks are fired under the key "REWARDVIDEO".
  auto video = [&](const Object& l) { sdk.CallStatic("loadRewardVideoAd", act, l); };
  Case cases[] = {
      {"pay", PayListener, pay, fire("pay", "onPaySuccess"), "onPaySuccess()"},
      {"pay", PayListener, pay, fireIS("pay", "onPayFailure", 3, "declined"), "onPayFailure(3,declined)"},
      {"pay", PayListener, pay, fire("pay", "onPayCanceled"), "onPayCanceled()"},
      {"exit", ExitListener, exit, fire("exit", "onExitConfirm"), "onExitConfirm()"},
      {"exit", ExitListener, exit, fire("exit", "onExitCancel"), "onExitCancel()"},
      {"login", LoginListener, login, fireJ("login", "onSuccess", "{\"uid\":\"u1\"}"), "onSuccess({\"uid\":\"u1\"})"},
      {"login", LoginListener, login, fireS("login", "onFailure", "offline"), "onFailure(offline)"},
      {"login", LoginListener, login, fire("login", "onLogout"), "onLogout()"},
      {"login", LoginListener, login, fireJ("login", "onUserDataLoaded", "{\"d\":1}"), "onUserDataLoaded({\"d\":1})"},
      {"login", LoginListener, login, fireJ("login", "onUserDataUpdate", "{\"d\":2}"), "onUserDataUpdate({\"d\":2})"},
      {"excode", ExcodeListener, excode, fireJ("excode", "onSuccess", "{\"award\":50}"), "onSuccess({\"award\":50})"},
      {"excode", ExcodeListener, excode, fireS("excode", "onFailure", "used"), "onFailure(used)"},
      {"excode", ExcodeListener, excode, fire("excode", "onCanceled"), "onCanceled()"},
      {"sensitive", SensitiveListener, sensitive, fire("sensitive", "onSuccess"), "onSuccess()"},
      {"sensitive", SensitiveListener, sensitive, fireIS("sensitive", "onFailure", 2, "rude"), "onFailure(2,rude)"},
      {"init", InitListener, init, fire("init", "onInitSuccess"), "onInitSuccess()"},
      {"init", InitListener, init, fireIS("init", "onInitFailure", 5, "x"), "onInitFailure(5,x)"},
      {"ad", AdListener, video, fire("REWARDVIDEO", "onAdLoaded"), "onAdLoaded()"},
      {"ad", AdListener, video, fireS("REWARDVIDEO", "onAdFailed", "no fill"), "onAdFailed(no fill)"},
      {"ad", AdListener, video, [&s] { s.CallStatic("fireReward", "REWARDVIDEO", "coins", 2.5f); },
       "onAdRewarded(coins,2.500000)"},
  };
  // The ad callbacks without arguments differ only in name, so they are looped here rather than
  // listed in the table. Each pass loads again with a new listener.
  for (const char* cb : {"onAdOpened", "onAdOpening", "onAdStarted", "onAdClosed", "onAdLeftApplication", "onAdCompleted"}) {
    SCOPED_TRACE(cb);
    // A new recorder for each pass keeps the event count at one and leaves nothing over from the
    // previous callback.
    Recorder r;
    video(AdListener(r));
    scripted.CallStatic("fire", "REWARDVIDEO", cb);
    EXPECT_EQ(Drain(), 1);
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0], std::string(cb) + "()");
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    Recorder r;
    // The request must come before the fire, since it is what gives the backend a listener to
    // call.
    c.request(c.listener(r));
    c.fire();
    EXPECT_FALSE(Jvm::LastCallFailed());
    // Firing may only queue the callback. Running it at once would let SDK code enter the game in
    // the middle of a frame.
    EXPECT_TRUE(r.events.empty()) << "delivered before the drain";
    EXPECT_EQ(Drain(), 1);
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0], c.expected);
  }
}

TEST_F(SdkProxyJava, ACallbackFromAnSdkThreadRunsOnTheGameThread) {
  Recorder r;
  sdk.CallStatic("onExit", act, ExitListener(r));
  // The backend fires this from another Java thread. The drain below expects one task straight
  // away, so the callback has to be queued by the time this call returns.
  scripted.CallStatic("fireFromThread", "exit", "onExitConfirm");
  EXPECT_TRUE(r.events.empty());
  EXPECT_EQ(Drain(), 1);
  ASSERT_EQ(r.threads.size(), 1u);
  // The handler must run on the thread that drains, not on the one that fired.
  EXPECT_EQ(r.threads[0], std::this_thread::get_id());
}

TEST_F(SdkProxyJava, ARequestIsAnsweredOnce) {
  Recorder r;
  sdk.CallStatic("pay", act, "7", "c", "n", 600, PayListener(r));
  // The first answer uses up the request. The success fired next is dropped before it reaches the
  // queue, which is why the drain counts one task and not two.
  scripted.CallStatic("fireIntString", "pay", "onPayFailure", 1, "first");
  scripted.CallStatic("fire", "pay", "onPaySuccess");
  EXPECT_EQ(Drain(), 1);
  EXPECT_EQ(r.events, std::vector<std::string>{"onPayFailure(1,first)"});
  // A second request has its own answer.
  sdk.CallStatic("pay", act, "7", "c", "n", 600, PayListener(r));
  scripted.CallStatic("fire", "pay", "onPaySuccess");
  // The new request is answered although the earlier one is already used up, so the once-only rule
  // belongs to the request and not to the callback kind.
  EXPECT_EQ(Drain(), 1);
  EXPECT_EQ(r.events.back(), "onPaySuccess()");
}

// A callback that makes the SDK call back again (a reload from onAdClosed, say) waits for
// the next frame's drain, so one drain always ends.
TEST_F(SdkProxyJava, ACallbackPostedDuringADrainWaitsForTheNextOne) {
  std::vector<std::string> seen;
  Class& s = scripted;
  Proxy proxy(P("OnAdListener"));
  // Ad listeners may be called many times for one load, unlike a payment's. Each run of this
  // handler queues another onAdClosed, so a drain that kept going until the queue was empty would
  // never return.
  proxy.On("onAdClosed", [&](const ProxyArgs&) {
    seen.push_back("closed");
    s.CallStatic("fire", "REWARDVIDEO", "onAdClosed");
  });
  sdk.CallStatic("loadRewardVideoAd", act, proxy.Create());
  scripted.CallStatic("fire", "REWARDVIDEO", "onAdClosed");
  // Only the callback queued before the drain started is run and counted; the one posted by the
  // handler is left for the second drain.
  EXPECT_EQ(Drain(), 1);
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(Drain(), 1);
  EXPECT_EQ(seen.size(), 2u);
}

// Without a vendor SDK the default backend still answers every request sensibly.
TEST_F(SdkProxyJava, DefaultBackendAnswers) {
  // Removes the backend that SetUp installed, so the SDK falls back to its default. TearDown then
  // uninstalls a second time, which has to be harmless.
  scripted.CallStatic("uninstall");
  EXPECT_EQ(sdk.CallStatic<std::string>("getConfig"), "{}");
  EXPECT_EQ(sdk.CallStatic<std::string>("getAppName"), "Slidestack");
  EXPECT_EQ(sdk.CallStatic<std::string>("getAppVersionCode"), "1");
  EXPECT_EQ(sdk.CallStatic<std::string>("getAppInfo", ".", "demoAd"), "y");
  EXPECT_EQ(sdk.CallStatic<std::string>("getAppInfo", ".", "nothing"), "");
  EXPECT_TRUE(sdk.CallStaticObject("getPayPoint", P("PayPoint"), "1").IsNull());
  // Having no pay points gives an empty list, while a single lookup gives null.
  EXPECT_TRUE(sdk.CallStaticObject("getPayPoints", "[Lcom/myapp/sdkproxy/PayPoint;").Elements().empty());

  // One recorder per request keeps the answers apart, as a single drain delivers all three.
  Recorder exit;
  sdk.CallStatic("onExit", act, ExitListener(exit));
  Recorder pay;
  sdk.CallStatic("pay", act, "1", "c", "n", 100, PayListener(pay));
  Recorder video;
  sdk.CallStatic("loadRewardVideoAd", act, AdListener(video));
  Drain();
  EXPECT_EQ(exit.events, std::vector<std::string>{"onExitConfirm()"});
  ASSERT_EQ(pay.events.size(), 1u);
  // rfind with position 0 matches only at the start, so this is a prefix test. It requires a
  // payment failure but leaves its code and message open.
  EXPECT_EQ(pay.events[0].rfind("onPayFailure(", 0), 0u);
  EXPECT_EQ(video.events, std::vector<std::string>{"onAdLoaded()"});

  EXPECT_TRUE(sdk.CallStatic<bool>("isRewardVideoAdLoaded", act));
  sdk.CallStatic("showRewardVideoAd", act);
  Drain();
  // The listener passed to the load also receives the events of the show, so onAdLoaded from the
  // first drain is still at the front. The reward comes before completion and closing, and its
  // amount of 1 is printed as 1.000000.
  EXPECT_EQ(video.events, (std::vector<std::string>{"onAdLoaded()", "onAdOpening()", "onAdOpened()", "onAdStarted()",
                                                    "onAdRewarded(demo,1.000000)", "onAdCompleted()", "onAdClosed()"}));
  // Shown once; it must load again.
  EXPECT_FALSE(sdk.CallStatic<bool>("isRewardVideoAdLoaded", act));
  // Showing without a new load is reported as a failure to the listener from the earlier load,
  // which therefore stays registered after its ad has closed.
  sdk.CallStatic("showRewardVideoAd", act);
  Drain();
  EXPECT_EQ(video.events.back(), "onAdFailed(no ad loaded)");
}

}  // namespace
