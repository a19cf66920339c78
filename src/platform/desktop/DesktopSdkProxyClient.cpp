/*
 * Answers SDK requests on the desktop with no service behind them. Service requests go through
 * Answer, which queues the event for the next frame and drops it if the client is gone by then.
 * Exit waits for a click in the overlay instead, while app info, event logging and toasts are
 * handled at once.
 */
#include "platform/desktop/DesktopSdkProxyClient.h"

#include "engine/log/Log.h"
#include "platform/common/PendingPurchase.h"
#include "platform/desktop/DesktopOverlay.h"

namespace MyApp::Desktop {
namespace {

Api::FailedEventArgs Failure(int code, const char* message) {
  Api::FailedEventArgs e;
  e.Code = code;
  e.Message = message;
  return e;
}

}  // namespace

DesktopSdkProxyClient::DesktopSdkProxyClient(DesktopAppInfo info) : _info(std::move(info)) {}

// Works only while a shared_ptr owns the client: otherwise weak_from_this is empty and the answer
// is dropped.
void DesktopSdkProxyClient::Answer(std::function<void(DesktopSdkProxyClient&)> answer) {
  std::weak_ptr<DesktopSdkProxyClient> self = weak_from_this();
  DesktopOverlay::Post([self, answer = std::move(answer)] {
    if (auto client = self.lock()) answer(*client);
  });
}

void DesktopSdkProxyClient::PayFailed() {
  // Cleared before the event, so a handler that starts another purchase does not have its new
  // record wiped afterwards.
  Common::PendingPurchase::Clear();
  _onPayFailure.Raise(this, Failure(-1, "no payment service on the desktop"));
}

void DesktopSdkProxyClient::Pay(int payId, const std::string& payCode, const std::string& payName, int) {
  // The record is in place before the answer is queued, because PayFailed clears it one frame
  // later.
  Common::PendingPurchase::Write(payId, payCode, payName);
  Answer([](DesktopSdkProxyClient& c) { c.PayFailed(); });
}

void DesktopSdkProxyClient::CheckPay(int, const std::string&) {
  Answer([](DesktopSdkProxyClient& c) { c.PayFailed(); });
}

void DesktopSdkProxyClient::Exit() {
  DesktopOverlay* overlay = DesktopOverlay::Get();
  if (overlay == nullptr) {
    Engine::Log::Warn("desktop: no world to ask in; exit request dropped");
    return;
  }
  std::weak_ptr<DesktopSdkProxyClient> self = weak_from_this();
  overlay->ShowExitConfirm(
      [self] {
        if (auto c = self.lock()) c->_onExitConfirm.Raise(c.get(), Api::EventArgs::Empty);
      },
      [self] {
        if (auto c = self.lock()) c->_onExitCancel.Raise(c.get(), Api::EventArgs::Empty);
      });
}

void DesktopSdkProxyClient::Login() {
  Answer([](DesktopSdkProxyClient& c) { c._onLoginFailure.Raise(&c, Failure(0, "no login service on the desktop")); });
}

void DesktopSdkProxyClient::Logout() {
  Answer([](DesktopSdkProxyClient& c) { c._onLogout.Raise(&c, Api::EventArgs::Empty); });
}

// There is no separate event for user data here: a failed load or update is reported as a login
// failure.
void DesktopSdkProxyClient::LoadUserData() {
  Answer([](DesktopSdkProxyClient& c) { c._onLoginFailure.Raise(&c, Failure(0, "no login service on the desktop")); });
}

void DesktopSdkProxyClient::UpdateUserData(const std::string&) {
  Answer([](DesktopSdkProxyClient& c) { c._onLoginFailure.Raise(&c, Failure(0, "no login service on the desktop")); });
}

void DesktopSdkProxyClient::ExCode() {
  Answer([](DesktopSdkProxyClient& c) {
    c._onExcodeFailure.Raise(&c, Failure(0, "no exchange-code service on the desktop"));
  });
}

void DesktopSdkProxyClient::ExCode(const std::string&) { ExCode(); }

// No word is looked at: each one passes, a frame later.
void DesktopSdkProxyClient::CheckSensitive(const std::string&) {
  Answer([](DesktopSdkProxyClient& c) { c._onCheckSensitiveSuccess.Raise(&c, Api::EventArgs::Empty); });
}

std::string DesktopSdkProxyClient::GetAppInfo(const std::string& k, const std::string& defVal) {
  // An entry that exists but is empty counts as missing, so the caller gets defVal for it.
  const auto it = _info.appInfo.find(k);
  return it == _info.appInfo.end() || it->second.empty() ? defVal : it->second;
}

void DesktopSdkProxyClient::LogEvent(const std::string& name, const std::string&) {
  // The event's data stays out of the log; the name is enough to follow the flow.
  Engine::Log::Debug("desktop: event {}", name);
}

void DesktopSdkProxyClient::ShowToast(const std::string& msg, int duration) {
  if (DesktopOverlay* overlay = DesktopOverlay::Get()) {
    // Only 1 means long: 1 gives 3.5 seconds, while 0 or 2 gives 2.0. Without a world the toast is
    // dropped.
    overlay->ShowToast(msg, duration == 1 ? LongToastSeconds : ShortToastSeconds);
  }
}

}  // namespace MyApp::Desktop
