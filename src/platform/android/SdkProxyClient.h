#pragma once
// The platform SDK over the Java bridge: every operation is one static call on
// com.myapp.sdkproxy.SdkProxy with the SDK's names, argument order and JNI types, and the
// listener proxies bring the callbacks back as this client's events. The bridge checks and
// clears every Java exception (one log line) and answers its fallback, so nothing thrown in
// Java reaches the game; a failed getConfig reads as "{}".
#include <memory>
#include <string>
#include <vector>

#include "platform/android/JavaSdk.h"
#include "platform/common/ISdkProxyClient.h"

namespace MyApp::Android {

class SdkProxyClient : public Common::SdkProxyClientEvents, public std::enable_shared_from_this<SdkProxyClient> {
 public:
  // Makes a client and makes it the one the listener proxies deliver to.
  static std::shared_ptr<SdkProxyClient> Create();
  // The most recently made client still alive; null when none.
  static std::shared_ptr<SdkProxyClient> Instance();
  // The pay id of the last Pay call.
  static int PayId();
  static void ResetState();

  SdkProxyClient();

  std::string GetConfig() override;
  std::string GetChannel() override;
  void Pay(int payId, const std::string& payCode, const std::string& payName, int payPrice) override;
  void CheckPay(int payId, const std::string& payCode) override;
  void Exit() override;
  void Login() override;
  void Logout() override;
  void LoadUserData() override;
  void UpdateUserData(const std::string& data) override;
  void ExCode() override;
  void ExCode(const std::string& code) override;
  void CheckSensitive(const std::string& word) override;
  Api::PayPoint GetPayPoint(int payId) override;
  std::vector<Api::PayPoint> GetPayPoints() override;
  std::string GetAppInfo(const std::string& k, const std::string& defVal) override;
  void OnMoreGames() override;
  std::string GetAppName() override;
  std::string GetPackageName() override;
  std::string GetVersionName() override;
  int GetVersionCode() override;
  void LogEvent(const std::string& name, const std::string& data) override;
  void ShowToast(const std::string& msg, int duration) override;
  void SetFloatAdPosition(int position) override;
  void ShowFloatAd(int position) override;
  void HideFloatAd() override;
  bool IsStartFromGameCenter() override;
  void StartFromGameCenter() override;

  // ---- callbacks from the listener proxies (main thread) ----
  void onInitSuccess();
  void onInitFailure(int code, const std::string& msg);
  void onExitConfirm();
  void onExitCancel();
  void onPaySuccess();
  void onPayFailure(int code, const std::string& msg);
  void onPayCanceled();
  void onExcodeSuccess(const std::string& json);
  void onExcodeFailure(const std::string& msg);
  void onExcodeCanceled();
  void onCheckSenstiveSuccess();
  void onCheckSensitiveFailure(int code, const std::string& msg);
  void onLoginSuccess(const std::string& json);
  void onLoginFailure(const std::string& msg);
  void onLogout();
  void onUserDataLoaded(const std::string& json);
  void onUserDataUpdate(const std::string& json);

 private:
  static Api::PayPoint ToPayPoint(const Engine::Java::Object& point);

  JavaSdk _java;
};

}  // namespace MyApp::Android
