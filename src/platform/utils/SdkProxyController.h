#pragma once
// The one component the game talks to for every platform-SDK feature but ads. Each request
// stores the caller's actions in one slot per result kind (a new request of the same kind
// overwrites it) and the SDK's answer is handed to the slot once, most of them 0.1 s of real
// time later (so a paused game still gets them) and cancellations at once.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "platform/api/Event.h"
#include "platform/api/EventArgs.h"
#include "platform/api/PayPoint.h"

namespace MyApp::Utils {

class SdkProxyController : public Engine::Component {
 public:
  using Action = std::function<void()>;
  using FailedAction = std::function<void(const Api::FailedEventArgs&)>;
  using JsonAction = std::function<void(const nlohmann::json&)>;
  // Event data in the order it should be written.
  using EventMap = std::vector<std::pair<std::string, std::string>>;

  static constexpr double ResultDelay = 0.1;  // seconds of real time
  static constexpr const char* LastTimeKey = "__last_time__";

  static inline Engine::Ref<SdkProxyController> Instance;

  bool IsInitialized = false;
  bool IsStart = false;
  std::string UID;

  // Raised when the SDK reports its initialisation, with this controller as sender.
  Api::Event<Api::EventArgs>& OnInitSuccess() { return _onInitSuccess; }

  // Subscribes the result handlers to the SDK facade; only the first call does anything.
  void Initialize();

  // ---- requests ----
  void Exit(Action onExitConfirm, Action onExitCancel);
  void Pay(int payId, const std::string& payCode, const std::string& payName, int payPrice, Action onPaySuccess,
           FailedAction onPayFailure, Action onPayCanceled);
  void Pay(int payId, const std::string& payName, int payPrice, Action onPaySuccess, FailedAction onPayFailure,
           Action onPayCanceled);
  void Pay(const std::string& productId, Action onPaySuccess, FailedAction onPayFailure, Action onPayCanceled);
  void CheckPay(int payId, const std::string& payCode, Action onPaySuccess, FailedAction onPayFailure);
  void CheckPay(int payId, Action onPaySuccess, FailedAction onPayFailure);
  void CheckPay(const std::string& productId, Action onPaySuccess, FailedAction onPayFailure);
  void Login(JsonAction onLoginSuccess, FailedAction onLoginFailure);
  void Logout(Action onLogout);
  void LoadUserData(JsonAction onUserDataLoaded);
  void UpdateUserData(const std::string& data, JsonAction onUserDataUpdate);
  void UpdateUserData(const std::string& key, int value, JsonAction onUserDataUpdate);
  void UpdateUserData(const std::string& key, const std::string& value, JsonAction onUserDataUpdate);
  void CheckSensitiveWord(const std::string& word, Action onSuccess, FailedAction onFailure);
  void Excode(const std::string& code, JsonAction onExcodeSuccess, FailedAction onExcodeFailure,
              Action onExcodeCanceled);

  // ---- plain forwarders ----
  std::string GetConfig();
  std::string GetAppInfo(const std::string& k, const std::string& defVal);
  std::string GetChannel();
  std::string GetAppName();
  std::string GetPackageName();
  std::string GetVersionName();
  int GetVersionCode();
  std::vector<Api::PayPoint> GetPayPoints();
  void OnMoreGames();
  void ShowToast(const std::string& msg, int duration);
  void SetFloatAdPosition(int position);
  bool IsStartFromGameCenter();
  void StartFromGameCenter();
  void LogEvent(const std::string& name, const std::string& data);
  void LogEvent(const std::string& name, const EventMap& data);

  // ---- products ----
  // The product's ToJsonString text, parsed.
  nlohmann::json GetPayPoint(int payId);
  // The first catalogue entry with this code (exact), else an empty PayPoint.
  Api::PayPoint GetPayPoint(const std::string& productId);
  Api::PayPoint GetPayPointById(int payId);
  // The price in whole currency units (toward zero) as the text "price" writes it ("1元" in Chinese).
  std::string FormatPrice(int payId);

  // ---- app information and channel ----
  std::string Lang();
  bool IsCADPA();
  bool IsDemo();
  bool IsDemoAd();
  bool IsMoreAd();
  bool IsRewardVideo();
  bool IsAdFlag();
  bool IsIAP();
  bool IsExcode();
  bool IsHelp();
  bool IsPrivacy();
  bool IsProtocol();
  bool IsMore();
  bool HasIAP();
  bool HasIAA();
  bool IsOppo();
  bool IsVivo();
  bool IsGP();
  bool IsQuzeta();
  bool IsInGameBannerAd();

  // ---- the Android activity's own pages ----
  // The desktop has no activity: help and privacy open as dialogs of these names in the game
  // window (registered by the game scene; without them nothing opens, logged).
  static constexpr const char* HelpPageName = "HelpPage";
  static constexpr const char* PrivacyPageName = "PrivacyPage";
  void OpenTerms();
  void OpenPrivacy();
  void OpenHelp();
  // Calls the activity's instance method of that name (with string arguments, if any); does
  // nothing off Android. Failures are logged, never thrown.
  static void CallAndroid(const std::string& method, const std::vector<std::string>& args = {});

  // ---- the last-seen stamp: a file time (100 ns ticks since 1601-01-01 UTC) ----
  static std::int64_t NowFileTime();
  void SetLastTime();
  // The stored stamp; a missing or unreadable one reads as now.
  std::int64_t GetLastTime();
  void RemoveLastTime();
  // Now minus the stored stamp, in 100 ns ticks.
  std::int64_t GetOfflineTimeSpan();

 protected:
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  bool AppInfoIs(const char* key, const char* expected);
  static void OpenPage(const char* activityMethod, const char* desktopPage);
  void Later(std::function<void()> step);
  static void QuitApplication();
  void ReleaseSubscriptions();

  void HandleInitSuccess();
  void HandleLoginSuccess(const Api::LoginEventArgs& e);
  void HandleLoginFailure(const Api::FailedEventArgs& e);
  void HandleLogout();
  void HandleUserDataLoaded(const Api::LoginEventArgs& e);
  void HandleUserDataUpdate(const Api::LoginEventArgs& e);
  void HandleExitConfirm();
  void HandleExitCancel();
  void HandleExcodeSuccess(const Api::SuccessEventArgs& e);
  void HandleExcodeFailure(const Api::FailedEventArgs& e);
  void HandleExcodeCanceled();
  void HandlePaySuccess();
  void HandlePayFailure(const Api::FailedEventArgs& e);
  void HandlePayCanceled();
  void HandleCheckSensitiveSuccess();
  void HandleCheckSensitiveFailure(const Api::FailedEventArgs& e);

  Action _OnExitConfirm, _OnExitCancel;
  Action _OnPaySuccess;
  FailedAction _OnPayFailure;
  Action _OnPayCanceled;
  JsonAction _OnExcodeSuccess;
  FailedAction _OnExcodeFailure;
  Action _OnExcodeCanceled;
  JsonAction _OnLoginSuccess;
  FailedAction _OnLoginFailure;
  Action _OnLogout;
  JsonAction _OnUserDataLoaded, _OnUserDataUpdate;
  Action _OnCheckSensitiveSuccess;
  FailedAction _OnCheckSensitiveFailure;

  Api::EventSource<Api::EventArgs> _onInitSuccess;
  std::vector<std::function<void()>> _unsubscribe;
};

}  // namespace MyApp::Utils
