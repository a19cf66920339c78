#include <gtest/gtest.h>

#include <atomic>
#include <thread>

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

constexpr const char* ProbeClass = "com.slidestack.enginetest.Probe";
constexpr const char* ListenerInterface = "com.slidestack.enginetest.Probe$Listener";

class JavaBridge : public ::testing::Test {
 protected:
  void SetUp() override {
    Jvm::ResetState();
    probe = Class::Find(ProbeClass);
    ASSERT_TRUE(probe);
    probe.CallStatic<std::string>("takeCalls");  // start with an empty call list
  }
  Class probe;
};

TEST_F(JavaBridge, StaticCallsWithEveryArgumentAndResultType) {
  EXPECT_EQ(probe.CallStatic<int>("add", 2, 40), 42);
  EXPECT_EQ(probe.CallStatic<std::int64_t>("twice", std::int64_t{1} << 40), std::int64_t{1} << 41);
  EXPECT_FLOAT_EQ(probe.CallStatic<float>("half", 5.0f), 2.5f);
  EXPECT_DOUBLE_EQ(probe.CallStatic<double>("third", 1.5), 0.5);
  EXPECT_FALSE(probe.CallStatic<bool>("not", true));
  EXPECT_EQ(probe.CallStatic<std::string>("describe", "x", 3, 1.5f, std::int64_t{9}, false), "x|3|1.5|9|false");
  EXPECT_FALSE(Jvm::LastCallFailed());
}

TEST_F(JavaBridge, TextCrossesAsRealUtf8BothWays) {
  // "回退" (BMP) and U+1F600 (a surrogate pair in Java); JNI's modified UTF-8 would break the latter.
  const std::string text = "\xE5\x9B\x9E\xE9\x80\x80\xF0\x9F\x98\x80";
  EXPECT_EQ(probe.CallStatic<std::string>("codePoints", text), "56de 9000 1f600");
  EXPECT_EQ(probe.CallStatic<std::string>("emoji"), "\xF0\x9F\x98\x80\xE5\x9B\x9E");
  // Broken UTF-8 reaches Java as replacement characters, never as bytes the VM rejects.
  EXPECT_EQ(probe.CallStatic<std::string>("codePoints", std::string("a\xC3")), "61 fffd");
  EXPECT_EQ(probe.CallStatic<std::string>("nothing"), "");
  EXPECT_FALSE(Jvm::LastCallFailed());
}

TEST_F(JavaBridge, ObjectsInstancesAndArrays) {
  Object made = probe.CallStaticObject("make", ProbeClass, "m");
  ASSERT_FALSE(made.IsNull());
  EXPECT_EQ(made.Call<std::string>("getName"), "m");
  EXPECT_EQ(made.Call<std::string>("greet", "you", 2), "m greets you m greets you");
  EXPECT_EQ(made.ToString(), "Probe(m)");
  EXPECT_TRUE(made.IsInstanceOf(ProbeClass));

  Object built = probe.New("ab", 3);
  EXPECT_EQ(built.Call<std::string>("getName"), "ababab");
  // An object argument is typed by its declared class; a typed null passes too.
  EXPECT_EQ(probe.CallStatic<std::string>("nameOf", built), "ababab");
  EXPECT_EQ(probe.CallStatic<std::string>("nameOf", Object::Null(ProbeClass)), "null");
  EXPECT_EQ(probe.CallStatic<std::string>("nameOfAny", built.As("java.lang.Object")), "Probe(ababab)");

  auto elements = probe.CallStaticObject("several", "[Lcom/slidestack/enginetest/Probe;").Elements(ProbeClass);
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_EQ(elements[0].Call<std::string>("getName"), "a");
  EXPECT_TRUE(elements[1].IsNull());
  EXPECT_EQ(elements[2].Call<std::string>("getName"), "c");
}

TEST_F(JavaBridge, StaticFieldsReadAndWrite) {
  EXPECT_EQ(probe.GetStatic<int>("counter"), 7);
  EXPECT_EQ(probe.GetStatic<std::string>("label"), "start");
  EXPECT_FLOAT_EQ(probe.GetStatic<float>("ratio"), 0.5f);
  EXPECT_EQ(probe.GetStatic<std::int64_t>("big"), std::int64_t{1} << 40);
  EXPECT_TRUE(probe.GetStatic<bool>("flag"));
  EXPECT_EQ(probe.GetStaticObject("shared", ProbeClass).Call<std::string>("getName"), "shared");

  EXPECT_TRUE(probe.SetStatic("counter", 11));
  EXPECT_TRUE(probe.SetStatic("label", std::string("changed")));
  EXPECT_EQ(probe.GetStatic<int>("counter"), 11);
  EXPECT_EQ(probe.GetStatic<std::string>("label"), "changed");
  probe.SetStatic("counter", 7);
  probe.SetStatic("label", "start");
  // Wrong type: the field is an int.
  Engine::Log::Capture capture;
  EXPECT_FALSE(probe.SetStatic("counter", 1.5f));
  EXPECT_EQ(capture.Count("NoSuchFieldError"), 1);
}

// Every failing call is one error line, a cleared exception and the fallback; the next
// call works (a pending exception would abort the VM on the next JNI call).
TEST_F(JavaBridge, FailuresLogOnceAndGiveTheFallback) {
  Object made = probe.CallStaticObject("make", ProbeClass, "m");
  struct Case {
    const char* name;
    std::function<bool()> call;  // true when the fallback came back
    const char* logged;
  } cases[] = {
      {"throws", [&] { return probe.CallStatic<int>("boom", "bad state") == 0; }, "IllegalStateException: bad state"},
      {"instance throws", [&] { made.Call("fail"); return true; }, "UnsupportedOperationException: no"},
      {"no such method", [&] { return probe.CallStatic<std::string>("missing", 1).empty(); }, "NoSuchMethodError"},
      {"wrong signature", [&] { return probe.CallStatic<int>("add", 1.0f, 2) == 0; }, "NoSuchMethodError"},
      {"no such field", [&] { return probe.GetStatic<int>("absent") == 0; }, "NoSuchFieldError"},
      {"absent object", [&] { return Object().Call<int>("hashCode") == 0; }, "absent"},
      {"no such class", [&] { return Class::Find("com.nowhere.Nothing").IsNull(); }, "com/nowhere/Nothing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Log::Capture capture;
    EXPECT_TRUE(c.call());
    EXPECT_TRUE(Jvm::LastCallFailed());
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, Engine::Log::Level::Error);
    EXPECT_NE(capture.Lines()[0].text.find(c.logged), std::string::npos) << capture.Lines()[0].text;
    EXPECT_EQ(probe.CallStatic<int>("add", 1, 1), 2);
    EXPECT_FALSE(Jvm::LastCallFailed());
  }
}

TEST_F(JavaBridge, ProxyCallbacksReachCppWithTheirArguments) {
  std::vector<std::string> seen;
  Proxy proxy(ListenerInterface);
  proxy.On("onEmpty", [&](const ProxyArgs& a) { seen.push_back("empty/" + std::to_string(a.Count())); })
      .On("onValues",
          [&](const ProxyArgs& a) {
            seen.push_back(std::to_string(a.Int(0)) + "," + std::to_string(a.Float(1)) + "," + a.String(2) + "," +
                           std::to_string(a.Long(3)) + "," + (a.Bool(4) ? "true" : "false") + "," +
                           std::to_string(a.Double(5)));
          })
      .On("onObject", [&](const ProxyArgs& a) { seen.push_back(a.ToString(0)); });
  Object listener = proxy.Create();
  ASSERT_FALSE(listener.IsNull());
  probe.CallStatic("fire", listener);
  EXPECT_FALSE(Jvm::LastCallFailed());
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], "empty/0");
  EXPECT_EQ(seen[1], "-3,2.500000,\xE5\x9B\x9E\xE9\x80\x80 ok,1099511627776,true,0.250000");
  EXPECT_EQ(seen[2], "{\"award\":5}");
  // No handler for answer(): it answers 0; Object's methods work on the proxy.
  EXPECT_EQ(probe.CallStatic<std::string>("takeCalls"), "answer=0;string=true;equals=true");
}

TEST_F(JavaBridge, ProxyHandlerFaultsStayInCpp) {
  Proxy proxy(ListenerInterface);
  proxy.On("onEmpty", [](const ProxyArgs&) { throw std::runtime_error("handler broke"); })
      .On("onValues", [](const ProxyArgs& a) {
        // Reading past the end or with the wrong type: one line each, the fallback.
        EXPECT_EQ(a.Int(9, -1), -1);
        EXPECT_EQ(a.String(0), "");
        EXPECT_EQ(a.Int(2, -2), -2);
      });
  Engine::Log::Capture capture;
  probe.CallStatic("fire", proxy.Create());
  EXPECT_FALSE(Jvm::LastCallFailed());
  EXPECT_EQ(capture.Count("handler broke"), 1);
  EXPECT_EQ(capture.Count("has no argument 9"), 1);
  EXPECT_EQ(capture.Count("is not a String"), 1);
  EXPECT_EQ(capture.Count("is not a number"), 1);
}

// The SDK keeps listeners after the C++ caller dropped its Object: the handlers must stay
// until Java lets go, then be released.
TEST_F(JavaBridge, ProxyOutlivesTheCppObjectAndIsReleasedByTheCollector) {
  std::atomic<int> calls{0};
  const int before = Proxy::LiveCount();
  {
    Proxy proxy(ListenerInterface);
    proxy.On("onEmpty", [&](const ProxyArgs&) { ++calls; });
    probe.CallStatic("keep", proxy.Create());
  }
  probe.CallStatic("fireKept");
  EXPECT_EQ(calls.load(), 1);
  EXPECT_EQ(Proxy::LiveCount(), before + 1);

  probe.CallStatic("forget");
  Class system = Class::Find("java.lang.System");
  // Earlier tests' proxies may go in the same collection.
  for (int i = 0; i < 100 && Proxy::LiveCount() > before; ++i) {
    system.CallStatic("gc");
    system.CallStatic("runFinalization");
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_LE(Proxy::LiveCount(), before);
}

TEST_F(JavaBridge, CallsFromOtherThreadsAttachThem) {
  std::atomic<int> fromJavaThread{0};
  Proxy proxy(ListenerInterface);
  proxy.On("onEmpty", [&](const ProxyArgs&) {
    // A handler may call Java again from the Java thread it runs on.
    if (Class::Find(ProbeClass).CallStatic<int>("add", 1, 2) == 3) ++fromJavaThread;
  });
  probe.CallStatic("fireFromThread", proxy.Create());
  EXPECT_EQ(fromJavaThread.load(), 1);

  std::atomic<int> sum{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t)
    workers.emplace_back([&, t] { sum += Class::Find(ProbeClass).CallStatic<int>("add", t, 10); });
  for (auto& w : workers) w.join();
  EXPECT_EQ(sum.load(), 46);
}

TEST_F(JavaBridge, CurrentActivityIsAbsentOnTheDesktop) {
  EXPECT_TRUE(Jvm::CurrentActivity().IsNull());
  EXPECT_FALSE(Jvm::RunOnUiThread([] {}));
  Object stand = probe.New("activity");
  Jvm::SetCurrentActivity(stand);
  EXPECT_EQ(Jvm::CurrentActivity().Call<std::string>("getName"), "activity");
  Jvm::ResetState();
  EXPECT_TRUE(Jvm::CurrentActivity().IsNull());
}

// What the Android activity does in onCreate: store itself in the player class.
TEST_F(JavaBridge, TheActivityFromThePlayerClassRunsWorkOnItsUiThread) {
  Class player = Class::Find(Jvm::PlayerClass);
  Object activity = Class::Find("com.slidestack.enginetest.StandInActivity").New();
  ASSERT_TRUE(player.SetStatic("currentActivity", activity.As("java.lang.Object")));
  int ran = 0;
  EXPECT_TRUE(Jvm::RunOnUiThread([&] { ++ran; }));
  EXPECT_EQ(ran, 0);  // it returns before the UI thread runs it
  EXPECT_EQ(Jvm::CurrentActivity().Call<int>("runUiTasks"), 1);
  EXPECT_EQ(ran, 1);
  player.SetStatic("currentActivity", Object::Null("java.lang.Object"));
  EXPECT_TRUE(Jvm::CurrentActivity().IsNull());
}

}  // namespace
