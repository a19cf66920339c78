// The SDK controller's calls of the Android activity's own methods, against a stand-in
// activity in the real JVM.
#include <gtest/gtest.h>

#include <memory>

#include "data/PlayerPrefsX.h"
#include "engine/core/World.h"
#include "engine/java/Class.h"
#include "engine/java/Jvm.h"
#include "engine/log/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/sys/Clock.h"
#include "platform/api/SdkProxy.h"
#include "platform/utils/SdkProxyController.h"

namespace {

using Engine::Java::Class;
using Engine::Java::Jvm;
using MyApp::Utils::SdkProxyController;

// Runs the SDK controller inside a realtime-driven world, with a Java page activity installed as
// the JVM's current activity. SetUp clears the shared stores and installs the activity before any
// test creates a component. The tests then read back the Java object's own call list.
class ActivityPages : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::SettingsStore::SetCurrent(Engine::SettingsStore::OpenInMemory());
    MyApp::Utils::PlayerPrefsX::ResetState();
    MyApp::Api::SdkProxy::UseClient(nullptr);
    activity = Class::Find("com.slidestack.platformtest.PagesActivity").New();
    ASSERT_FALSE(activity.IsNull());
    Jvm::SetCurrentActivity(activity.As("java.lang.Object"));
    world = std::make_unique<Engine::World>();
    // The world takes its real time from this manual clock, so no test waits for wall time.
    world->DriveRealtime(&clock);
  }
  void TearDown() override {
    // The world goes first, while the JVM state its components may use is still in place.
    world.reset();
    Jvm::ResetState();
    MyApp::Api::SdkProxy::ResetState();
    MyApp::Utils::PlayerPrefsX::ResetState();
  }
  std::string Calls() const { return activity.Call<std::string>("calls"); }

  // Declared before the world, which holds its address, so the clock is destroyed after it.
  Engine::Sys::ManualRealtime clock{10.0};
  Engine::Java::Object activity;
  std::unique_ptr<Engine::World> world;
};

TEST_F(ActivityPages, TheSplashIsHiddenATenthOfARealSecondAfterTheFirstFrameAndPagesOpen) {
  auto* c = world->CreateObject("sdk")->AddComponent<SdkProxyController>();
  world->Step();
  EXPECT_EQ(Calls(), "");
  // Runs past the 0.1 second delay; the single step above was too early, so the list was still
  // empty.
  world->RunFor(0.15);
  EXPECT_EQ(Calls(), "HideSplash");
  c->OpenTerms();
  c->OpenPrivacy();
  c->OpenHelp();
  SdkProxyController::CallAndroid("Show", {"faq", "top"});
  EXPECT_EQ(Calls(), "HideSplash,OpenTerms,OpenPrivacy,OpenHelp,Show(faq,top)");
}

TEST_F(ActivityPages, AMissingMethodIsLoggedNotThrown) {
  Engine::Log::Capture log;
  SdkProxyController::CallAndroid("NoSuchPage");
  EXPECT_EQ(log.Count("NoSuchPage"), 1);
  // A Java exception left pending would break later JNI calls, so the failed lookup must be
  // cleared as well as logged.
  EXPECT_FALSE(Engine::Java::Jvm::Env()->ExceptionCheck());
}

}  // namespace
