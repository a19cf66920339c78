#pragma once
// The game's one door to the platform SDK (everything but the ads): one event per result and
// one forwarding operation per request, over the client MyAppClientFactory picks (the Android
// client over the Java bridge, else the desktop client). Without a client every operation
// answers its fallback ("" / defVal / 0 / an empty PayPoint / no PayPoints / false) and does
// nothing else. Main thread only, apart from subscribing.
#include <memory>
#include <string>
#include <vector>

#include "platform/api/Event.h"
#include "platform/api/EventRelay.h"
#include "platform/api/EventArgs.h"
#include "platform/api/PayPoint.h"
#include "platform/common/ISdkProxyClient.h"

namespace MyApp::Api {

class SdkProxy {
 public:
  // Made on first use with a client from MyAppClientFactory.
  static SdkProxy& Instance();
  // Replaces the process's facade with one over client (null: no client), for tests and tools.
  static void UseClient(std::shared_ptr<Common::ISdkProxyClient> client);
  // The next Instance() builds a new facade and asks the factory again.
  static void ResetState();

  explicit SdkProxy(std::shared_ptr<Common::ISdkProxyClient> client);
  ~SdkProxy();
  SdkProxy(const SdkProxy&) = delete;
  SdkProxy& operator=(const SdkProxy&) = delete;

  Common::ISdkProxyClient* Client() const { return _client.get(); }

  // ---- results, raised with this facade as sender ----
  Event<EventArgs>& OnPaySuccess() { return _onPaySuccess; }
  Event<FailedEventArgs>& OnPayFailure() { return _onPayFailure; }
  Event<EventArgs>& OnPayCanceled() { return _onPayCanceled; }
  Event<SuccessEventArgs>& OnExcodeSuccess() { return _onExcodeSuccess; }
  Event<FailedEventArgs>& OnExcodeFailure() { return _onExcodeFailure; }
  Event<EventArgs>& OnExcodeCanceled() { return _onExcodeCanceled; }
  Event<EventArgs>& OnExitConfirm() { return _onExitConfirm; }
  Event<EventArgs>& OnExitCancel() { return _onExitCancel; }
  Event<EventArgs>& OnInitSuccess() { return _onInitSuccess; }
  Event<LoginEventArgs>& OnLoginSuccess() { return _onLoginSuccess; }
  Event<FailedEventArgs>& OnLoginFailure() { return _onLoginFailure; }
  Event<EventArgs>& OnLogout() { return _onLogout; }
  Event<LoginEventArgs>& OnUserDataLoaded() { return _onUserDataLoaded; }
  Event<LoginEventArgs>& OnUserDataUpdate() { return _onUserDataUpdate; }
  Event<EventArgs>& OnCheckSensitiveSuccess() { return _onCheckSensitiveSuccess; }
  Event<FailedEventArgs>& OnCheckSensitiveFailure() { return _onCheckSensitiveFailure; }

  // ---- requests ----
  std::string GetConfig();
  std::string GetChannel();
  void Pay(int payId, const std::string& payCode, const std::string& payName, int payPrice);
  void CheckPay(int payId, const std::string& payCode);
  void Exit();
  void Login();
  void Logout();
  void LoadUserData();
  void UpdateUserData(const std::string& data);
  void ExCode();
  void ExCode(const std::string& code);
  void CheckSensitive(const std::string& word);
  PayPoint GetPayPoint(int payId);
  std::vector<PayPoint> GetPayPoints();
  std::string GetAppInfo(const std::string& k, const std::string& defVal);
  void OnMoreGames();
  std::string GetAppName();
  std::string GetPackageName();
  std::string GetVersionName();
  int GetVersionCode();
  void LogEvent(const std::string& name, const std::string& data);
  void ShowToast(const std::string& msg, int duration);
  void SetFloatAdPosition(int position);
  void ShowFloatAd(int position);
  void HideFloatAd();
  bool IsStartFromGameCenter();
  void StartFromGameCenter();

 private:
  std::shared_ptr<Common::ISdkProxyClient> _client;

  EventSource<EventArgs> _onPaySuccess;
  EventSource<FailedEventArgs> _onPayFailure;
  EventSource<EventArgs> _onPayCanceled;
  EventSource<SuccessEventArgs> _onExcodeSuccess;
  EventSource<FailedEventArgs> _onExcodeFailure;
  EventSource<EventArgs> _onExcodeCanceled;
  EventSource<EventArgs> _onExitConfirm;
  EventSource<EventArgs> _onExitCancel;
  EventSource<EventArgs> _onInitSuccess;
  EventSource<LoginEventArgs> _onLoginSuccess;
  EventSource<FailedEventArgs> _onLoginFailure;
  EventSource<EventArgs> _onLogout;
  EventSource<LoginEventArgs> _onUserDataLoaded;
  EventSource<LoginEventArgs> _onUserDataUpdate;
  EventSource<EventArgs> _onCheckSensitiveSuccess;
  EventSource<FailedEventArgs> _onCheckSensitiveFailure;
  EventRelay _relay{this};  // last: it unsubscribes before the events go
};

}  // namespace MyApp::Api
