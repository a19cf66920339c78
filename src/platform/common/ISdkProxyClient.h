/*
 * Splits the client side in two: an interface of pure virtual events and operations, and a base
 * that owns the event objects, so that a concrete client has only the operations left to write.
 * Requests such as Pay and Login return void and so can report an outcome only through an event,
 * while the getters answer directly. SdkProxy subscribes to every event here in its constructor; a
 * new one needs an accessor, an EventSource in the base and a relay line there.
 */
#pragma once
// What the game asks of the platform SDK, apart from the ads. The Android client makes each
// operation one static call on com.myapp.sdkproxy.SdkProxy; the desktop client answers
// from assets/. Results come back as the events, raised on the main thread with the
// client as sender.
#include <string>
#include <vector>

#include "platform/api/Event.h"
#include "platform/api/EventArgs.h"
#include "platform/api/PayPoint.h"

namespace MyApp::Common {

class ISdkProxyClient {
 public:
  // Lets an owner that knows only this interface destroy the concrete client, its events included.
  virtual ~ISdkProxyClient() = default;

  // ---- events, in slot order ----
  virtual Api::Event<Api::EventArgs>& OnPaySuccess() = 0;
  // A failure brings FailedEventArgs, which has a Message text; a payment's success and cancel
  // bring the plain EventArgs.
  virtual Api::Event<Api::FailedEventArgs>& OnPayFailure() = 0;
  virtual Api::Event<Api::EventArgs>& OnPayCanceled() = 0;
  // Has an argument type of its own, unlike the success of a payment.
  virtual Api::Event<Api::SuccessEventArgs>& OnExcodeSuccess() = 0;
  virtual Api::Event<Api::FailedEventArgs>& OnExcodeFailure() = 0;
  virtual Api::Event<Api::EventArgs>& OnExcodeCanceled() = 0;
  virtual Api::Event<Api::EventArgs>& OnExitConfirm() = 0;
  virtual Api::Event<Api::EventArgs>& OnExitCancel() = 0;
  virtual Api::Event<Api::EventArgs>& OnInitSuccess() = 0;
  // The login and both user-data events share LoginEventArgs, so a change to that type touches all
  // three.
  virtual Api::Event<Api::LoginEventArgs>& OnLoginSuccess() = 0;
  virtual Api::Event<Api::FailedEventArgs>& OnLoginFailure() = 0;
  virtual Api::Event<Api::EventArgs>& OnLogout() = 0;
  virtual Api::Event<Api::LoginEventArgs>& OnUserDataLoaded() = 0;
  virtual Api::Event<Api::LoginEventArgs>& OnUserDataUpdate() = 0;
  virtual Api::Event<Api::EventArgs>& OnCheckSensitiveSuccess() = 0;
  virtual Api::Event<Api::FailedEventArgs>& OnCheckSensitiveFailure() = 0;

  // ---- operations ----
  virtual std::string GetConfig() = 0;
  virtual std::string GetChannel() = 0;
  // The first three arguments are the ones PendingPurchase::Write takes; the price is not stored
  // there.
  virtual void Pay(int payId, const std::string& payCode, const std::string& payName, int payPrice) = 0;
  virtual void CheckPay(int payId, const std::string& payCode) = 0;
  virtual void Exit() = 0;
  virtual void Login() = 0;
  virtual void Logout() = 0;
  virtual void LoadUserData() = 0;
  virtual void UpdateUserData(const std::string& data) = 0;
  // The two overloads are separate pure virtuals: a client must implement both, and neither falls
  // back on the other.
  virtual void ExCode() = 0;
  virtual void ExCode(const std::string& code) = 0;
  virtual void CheckSensitive(const std::string& word) = 0;
  // SdkProxy answers PayPoint{} when it has no client, so the type must stay
  // default-constructible.
  virtual Api::PayPoint GetPayPoint(int payId) = 0;
  virtual std::vector<Api::PayPoint> GetPayPoints() = 0;
  // With no client, SdkProxy answers defVal without coming here.
  virtual std::string GetAppInfo(const std::string& k, const std::string& defVal) = 0;
  // A request in spite of its On prefix: it returns void, not an event to subscribe to.
  virtual void OnMoreGames() = 0;
  virtual std::string GetAppName() = 0;
  virtual std::string GetPackageName() = 0;
  virtual std::string GetVersionName() = 0;
  virtual int GetVersionCode() = 0;
  virtual void LogEvent(const std::string& name, const std::string& data) = 0;
  virtual void ShowToast(const std::string& msg, int duration) = 0;
  // The position is a plain int, not the AdPosition of the banner interface, and SdkProxy passes
  // it on as it is.
  virtual void SetFloatAdPosition(int position) = 0;
  virtual void ShowFloatAd(int position) = 0;
  virtual void HideFloatAd() = 0;
  virtual bool IsStartFromGameCenter() = 0;
  virtual void StartFromGameCenter() = 0;
};

// The 16 events held once, for the clients: each raises with itself as sender.
class SdkProxyClientEvents : public ISdkProxyClient {
 public:
  // Handed out as an Event reference, good for as long as the client lives; the EventSource itself
  // stays protected, for the subclasses that raise it.
  Api::Event<Api::EventArgs>& OnPaySuccess() override { return _onPaySuccess; }
  Api::Event<Api::FailedEventArgs>& OnPayFailure() override { return _onPayFailure; }
  Api::Event<Api::EventArgs>& OnPayCanceled() override { return _onPayCanceled; }
  Api::Event<Api::SuccessEventArgs>& OnExcodeSuccess() override { return _onExcodeSuccess; }
  Api::Event<Api::FailedEventArgs>& OnExcodeFailure() override { return _onExcodeFailure; }
  Api::Event<Api::EventArgs>& OnExcodeCanceled() override { return _onExcodeCanceled; }
  Api::Event<Api::EventArgs>& OnExitConfirm() override { return _onExitConfirm; }
  Api::Event<Api::EventArgs>& OnExitCancel() override { return _onExitCancel; }
  Api::Event<Api::EventArgs>& OnInitSuccess() override { return _onInitSuccess; }
  Api::Event<Api::LoginEventArgs>& OnLoginSuccess() override { return _onLoginSuccess; }
  Api::Event<Api::FailedEventArgs>& OnLoginFailure() override { return _onLoginFailure; }
  Api::Event<Api::EventArgs>& OnLogout() override { return _onLogout; }
  Api::Event<Api::LoginEventArgs>& OnUserDataLoaded() override { return _onUserDataLoaded; }
  Api::Event<Api::LoginEventArgs>& OnUserDataUpdate() override { return _onUserDataUpdate; }
  Api::Event<Api::EventArgs>& OnCheckSensitiveSuccess() override { return _onCheckSensitiveSuccess; }
  Api::Event<Api::FailedEventArgs>& OnCheckSensitiveFailure() override { return _onCheckSensitiveFailure; }

 protected:
  // There are no raise helpers here like those of AdClientEvents: a concrete client raises these
  // members directly and passes the sender itself.
  Api::EventSource<Api::EventArgs> _onPaySuccess;
  Api::EventSource<Api::FailedEventArgs> _onPayFailure;
  Api::EventSource<Api::EventArgs> _onPayCanceled;
  Api::EventSource<Api::SuccessEventArgs> _onExcodeSuccess;
  Api::EventSource<Api::FailedEventArgs> _onExcodeFailure;
  Api::EventSource<Api::EventArgs> _onExcodeCanceled;
  Api::EventSource<Api::EventArgs> _onExitConfirm;
  Api::EventSource<Api::EventArgs> _onExitCancel;
  Api::EventSource<Api::EventArgs> _onInitSuccess;
  Api::EventSource<Api::LoginEventArgs> _onLoginSuccess;
  Api::EventSource<Api::FailedEventArgs> _onLoginFailure;
  Api::EventSource<Api::EventArgs> _onLogout;
  Api::EventSource<Api::LoginEventArgs> _onUserDataLoaded;
  Api::EventSource<Api::LoginEventArgs> _onUserDataUpdate;
  Api::EventSource<Api::EventArgs> _onCheckSensitiveSuccess;
  Api::EventSource<Api::FailedEventArgs> _onCheckSensitiveFailure;
};

}  // namespace MyApp::Common
