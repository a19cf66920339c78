#pragma once
// The platform SDK of the desktop build: app facts and remote config from
// assets/platform/desktop.json, the exit question and toasts drawn in the game window
// (DesktopOverlay), and the services a phone's SDK has but a desktop lacks (payment, login,
// exchange codes) answered with a failure. Every answer arrives in a later frame, on the main
// thread, like the SDK's.
#include <memory>

#include "platform/common/ISdkProxyClient.h"
#include "platform/desktop/DesktopAppInfo.h"

namespace MyApp::Desktop {

class DesktopSdkProxyClient : public Common::SdkProxyClientEvents,
                              public std::enable_shared_from_this<DesktopSdkProxyClient> {
 public:
  explicit DesktopSdkProxyClient(DesktopAppInfo info = DesktopAppInfo::Load());

  // Android's Toast.LENGTH_SHORT and LENGTH_LONG.
  static constexpr double ShortToastSeconds = 2.0;
  static constexpr double LongToastSeconds = 3.5;

  std::string GetConfig() override { return _info.config; }
  std::string GetChannel() override { return _info.channel; }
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
  Api::PayPoint GetPayPoint(int) override { return {}; }
  std::vector<Api::PayPoint> GetPayPoints() override { return {}; }
  std::string GetAppInfo(const std::string& k, const std::string& defVal) override;
  void OnMoreGames() override {}
  std::string GetAppName() override { return _info.appName; }
  std::string GetPackageName() override { return _info.packageName; }
  std::string GetVersionName() override { return _info.versionName; }
  int GetVersionCode() override { return _info.versionCode; }
  void LogEvent(const std::string& name, const std::string& data) override;
  void ShowToast(const std::string& msg, int duration) override;
  void SetFloatAdPosition(int) override {}
  void ShowFloatAd(int) override {}
  void HideFloatAd() override {}
  bool IsStartFromGameCenter() override { return false; }
  void StartFromGameCenter() override {}

  const DesktopAppInfo& Info() const { return _info; }

 private:
  // Runs the answer next frame if this client is still alive then.
  void Answer(std::function<void(DesktopSdkProxyClient&)> answer);
  void PayFailed();

  DesktopAppInfo _info;
};

}  // namespace MyApp::Desktop
