/*
 * Gives controller tests a private world in which time and SDK answers move only when the test
 * says so. A test sets app facts on the scripted client, makes the controller, then raises events
 * on the client and steps the world to let the controller react. The client is installed in the
 * facade before the world exists, so components find it from their first frame. Since the store,
 * the preferences, the screen, the time and the facade are process-wide, they are reset around
 * each test.
 */
#pragma once
// A fresh world on a hand-driven real-time clock, an in-memory store and a scripted SDK client
// behind the process-wide facade: what every controller test starts from.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "support/FakeSdkClients.h"
#include "data/PlayerPrefsX.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/store/SettingsStore.h"
#include "engine/sys/Clock.h"
#include "engine/time/Time.h"
#include "platform/api/SdkProxy.h"
#include "platform/utils/SdkProxyController.h"

namespace PlatformTest {

// The fake client with every result raisable and app facts set per test.
class ScriptedSdkClient : public FakeSdkClient {
 public:
  std::map<std::string, std::string> appInfo;
  std::string channel;
  std::string config = "{}";
  std::vector<MyApp::Api::PayPoint> payPoints;

  // A key that was not set gives the caller's default; a key set to an empty string gives that
  // empty string.
  std::string GetAppInfo(const std::string& k, const std::string& defVal) override {
    const auto it = appInfo.find(k);
    return it == appInfo.end() ? defVal : it->second;
  }
  std::string GetChannel() override { return channel; }
  std::string GetConfig() override { return config; }
  std::vector<MyApp::Api::PayPoint> GetPayPoints() override { return payPoints; }
  MyApp::Api::PayPoint GetPayPoint(int payId) override {
    // Run only for what the fake does on this call; its result is dropped in favour of the list
    // below.
    FakeSdkClient::GetPayPoint(payId);
    // With duplicate ids the first entry wins, and an unknown id gives a default PayPoint.
    for (const auto& p : payPoints) {
      if (p.id == payId) return p;
    }
    return {};
  }

  static MyApp::Api::FailedEventArgs Failed(int code, std::string msg) {
    MyApp::Api::FailedEventArgs e;
    e.Code = code;
    e.Message = std::move(msg);
    return e;
  }
  static MyApp::Api::LoginEventArgs LoginArgs(std::string json) {
    MyApp::Api::LoginEventArgs e;
    e.Message = std::move(json);
    return e;
  }
  // The raisers below pass this client as the sender, as listeners of a real client would see it.
  void PaySuccess() { _onPaySuccess.Raise(this, MyApp::Api::EventArgs::Empty); }
  void PayFailure(int code, const std::string& msg) { _onPayFailure.Raise(this, Failed(code, msg)); }
  void PayCanceled() { _onPayCanceled.Raise(this, MyApp::Api::EventArgs::Empty); }
  void ExitConfirm() { _onExitConfirm.Raise(this, MyApp::Api::EventArgs::Empty); }
  void ExitCancel() { _onExitCancel.Raise(this, MyApp::Api::EventArgs::Empty); }
  void InitSuccess() { _onInitSuccess.Raise(this, MyApp::Api::EventArgs::Empty); }
  void LoginSuccess(const std::string& json) { _onLoginSuccess.Raise(this, LoginArgs(json)); }
  // Login failures carry code 0; PayFailure and SensitiveFailure let the test choose the code.
  void LoginFailure(const std::string& msg) { _onLoginFailure.Raise(this, Failed(0, msg)); }
  void RaiseLogout() { _onLogout.Raise(this, MyApp::Api::EventArgs::Empty); }
  void UserDataLoaded(const std::string& json) { _onUserDataLoaded.Raise(this, LoginArgs(json)); }
  void UserDataUpdate(const std::string& json) { _onUserDataUpdate.Raise(this, LoginArgs(json)); }
  void ExcodeSuccess(const std::string& json) {
    MyApp::Api::SuccessEventArgs e;
    e.Message = json;
    _onExcodeSuccess.Raise(this, e);
  }
  void ExcodeFailure(const std::string& msg) { _onExcodeFailure.Raise(this, Failed(0, msg)); }
  void ExcodeCanceled() { _onExcodeCanceled.Raise(this, MyApp::Api::EventArgs::Empty); }
  void SensitiveSuccess() { _onCheckSensitiveSuccess.Raise(this, MyApp::Api::EventArgs::Empty); }
  void SensitiveFailure(int code, const std::string& msg) { _onCheckSensitiveFailure.Raise(this, Failed(code, msg)); }
};

class ControllerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The new store comes before the preferences are reset, so they start over on an empty store.
    Engine::SettingsStore::SetCurrent(Engine::SettingsStore::OpenInMemory());
    MyApp::Utils::PlayerPrefsX::ResetState();
    Engine::Screen::ResetState();
    Engine::Time::ResetState();
    client = std::make_shared<ScriptedSdkClient>();
    MyApp::Api::SdkProxy::UseClient(client);
    world = std::make_unique<Engine::World>();
    // The world is handed the clock's address, so the clock must outlive it.
    world->DriveRealtime(&clock);
  }
  void TearDown() override {
    // The world goes first, so components are destroyed while the scripted client is still behind
    // the facade.
    world.reset();
    Engine::Time::ResetState();
    MyApp::Api::SdkProxy::ResetState();
    MyApp::Utils::PlayerPrefsX::ResetState();
  }

  // A controller on its own object, past its first frame.
  MyApp::Utils::SdkProxyController& MakeController() {
    auto* go = world->CreateObject("SdkProxyController");
    auto* c = go->AddComponent<MyApp::Utils::SdkProxyController>();
    world->Step();
    return *c;
  }

  // Declared before the world because members are destroyed in reverse order. It starts at 100 s,
  // so code that takes zero for "not set" is not confused by the first reading.
  Engine::Sys::ManualRealtime clock{100.0};
  std::shared_ptr<ScriptedSdkClient> client;
  std::unique_ptr<Engine::World> world;
};

}  // namespace PlatformTest
