#pragma once
// The fakes of the platform SDK's clients, shared by every test program that needs one: they
// record each request and let the test raise any client event.
#include <string>
#include <vector>

#include "platform/common/AdClientEvents.h"
#include "platform/common/ISdkProxyClient.h"

namespace PlatformTest {

class FakeSdkClient : public MyApp::Common::SdkProxyClientEvents {
 public:
  std::vector<std::string> calls;

  void RaisePayFailure(int code, const std::string& msg) {
    MyApp::Api::FailedEventArgs e;
    e.Code = code;
    e.Message = msg;
    _onPayFailure.Raise(this, e);
  }
  void RaiseExitConfirm() { _onExitConfirm.Raise(this, MyApp::Api::EventArgs::Empty); }
  void RaiseLoginSuccess(const std::string& json) {
    MyApp::Api::LoginEventArgs e;
    e.Message = json;
    _onLoginSuccess.Raise(this, e);
  }

  std::string GetConfig() override { return Log("GetConfig"), "{\"a\":1}"; }
  std::string GetChannel() override { return Log("GetChannel"), "vivo"; }
  void Pay(int payId, const std::string& payCode, const std::string& payName, int payPrice) override {
    Log("Pay(" + std::to_string(payId) + "," + payCode + "," + payName + "," + std::to_string(payPrice) + ")");
  }
  void CheckPay(int payId, const std::string& payCode) override {
    Log("CheckPay(" + std::to_string(payId) + "," + payCode + ")");
  }
  void Exit() override { Log("Exit"); }
  void Login() override { Log("Login"); }
  void Logout() override { Log("Logout"); }
  void LoadUserData() override { Log("LoadUserData"); }
  void UpdateUserData(const std::string& data) override { Log("UpdateUserData(" + data + ")"); }
  void ExCode() override { Log("ExCode()"); }
  void ExCode(const std::string& code) override { Log("ExCode(" + code + ")"); }
  void CheckSensitive(const std::string& word) override { Log("CheckSensitive(" + word + ")"); }
  MyApp::Api::PayPoint GetPayPoint(int payId) override {
    Log("GetPayPoint(" + std::to_string(payId) + ")");
    MyApp::Api::PayPoint p;
    p.id = payId;
    return p;
  }
  std::vector<MyApp::Api::PayPoint> GetPayPoints() override { return Log("GetPayPoints"), std::vector<MyApp::Api::PayPoint>(2); }
  std::string GetAppInfo(const std::string& k, const std::string& defVal) override {
    return Log("GetAppInfo(" + k + "," + defVal + ")"), "y";
  }
  void OnMoreGames() override { Log("OnMoreGames"); }
  std::string GetAppName() override { return Log("GetAppName"), "Slidestack"; }
  std::string GetPackageName() override { return Log("GetPackageName"), "com.slidestack"; }
  std::string GetVersionName() override { return Log("GetVersionName"), "1.2"; }
  int GetVersionCode() override { return Log("GetVersionCode"), 12; }
  void LogEvent(const std::string& name, const std::string& data) override { Log("LogEvent(" + name + "," + data + ")"); }
  void ShowToast(const std::string& msg, int duration) override {
    Log("ShowToast(" + msg + "," + std::to_string(duration) + ")");
  }
  void SetFloatAdPosition(int position) override { Log("SetFloatAdPosition(" + std::to_string(position) + ")"); }
  void ShowFloatAd(int position) override { Log("ShowFloatAd(" + std::to_string(position) + ")"); }
  void HideFloatAd() override { Log("HideFloatAd"); }
  bool IsStartFromGameCenter() override { return Log("IsStartFromGameCenter"), true; }
  void StartFromGameCenter() override { Log("StartFromGameCenter"); }

 private:
  void Log(const std::string& call) { calls.push_back(call); }
};

// The ad fakes take their events from the clients' shared shape (AdClientEvents); the test
// raises them by name.

// A banner that records each call.
class FakeBannerClient : public MyApp::Common::BannerAdEvents {
 public:
  std::vector<std::string> calls;

  void RaiseLoaded() { Raise(_onAdLoaded); }
  void RaiseClosed() { Raise(_onAdClosed); }

  void Create(MyApp::Api::AdPosition position, const std::string& adUnitId) override {
    calls.push_back("Create(" + std::to_string(static_cast<int>(position)) + "," + adUnitId + ")");
  }
  void LoadAd() override { calls.push_back("LoadAd"); }
  bool IsLoaded() override { return calls.push_back("IsLoaded"), true; }
  void ShowAd() override { calls.push_back("ShowAd"); }
  void ShowAd(MyApp::Api::AdPosition position) override {
    calls.push_back("ShowAd(" + std::to_string(static_cast<int>(position)) + ")");
  }
  void HideAd() override { calls.push_back("HideAd"); }
};

// An interstitial that is loaded unless told otherwise and counts its shows.
class FakeInterstitialClient : public MyApp::Common::InterstitialAdEvents {
 public:
  bool loaded = true;
  int shows = 0;

  void RaiseClicked() { Raise(_onAdClicked); }
  void RaiseClosed() { Raise(_onAdClosed); }

  void Create(const std::string&) override {}
  void LoadAd() override {}
  bool IsLoaded() override { return loaded; }
  void ShowAd() override { ++shows; }
};

// A rewarded video the test scripts. It is loaded unless told otherwise; a show is counted
// and then does what onShow says: nothing (the test raises Reward / Fail / Close itself), or
// the whole outcome at once, the reward or the failure followed by the close.
class FakeRewardVideoClient : public MyApp::Common::RewardVideoAdEvents {
 public:
  enum class OnShow { Nothing, RewardThenClose, FailThenClose };

  bool loaded = true;
  OnShow onShow = OnShow::Nothing;
  int shows = 0;

  void Create(const std::string&) override {}
  void LoadAd() override {}
  bool IsLoaded() override { return loaded; }
  void ShowAd() override {
    ++shows;
    if (onShow == OnShow::Nothing) return;
    if (onShow == OnShow::RewardThenClose) {
      Reward();
    } else {
      Fail("no fill");
    }
    Close();
  }

  void Reward() { RaiseRewarded("coin", 1); }
  void Fail(const std::string& msg) { RaiseFailed(msg); }
  void Close() { Raise(_onAdClosed); }
};

}  // namespace PlatformTest
