/*
 * Keeps one process-wide facade and passes calls and events through it. A request goes straight to
 * the client on the caller's thread, after a null check; a result travels the other way, from the
 * client's event through _relay to the facade's own. The mutex guards making and replacing the
 * facade, not the calls made on it.
 */
#include "platform/api/SdkProxy.h"

#include <mutex>

#include "platform/MyAppClientFactory.h"

namespace MyApp::Api {
namespace {

struct State {
  std::mutex mutex;
  std::unique_ptr<SdkProxy> instance;
};

// A function-local static is built on first use, so Instance() works even when called during
// another file's static initialization.
State& S() {
  static State state;
  return state;
}

}  // namespace

// The reference holds until UseClient or ResetState destroys this facade; fetch it again after
// either. The factory runs under the lock, and std::mutex is not recursive, so it must not call
// Instance() itself.
SdkProxy& SdkProxy::Instance() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (!s.instance) s.instance = std::make_unique<SdkProxy>(MyAppClientFactory::GetSdkProxyClient());
  return *s.instance;
}

// The new facade is built before the old one is destroyed. Handlers subscribed on the old facade's
// events do not carry over and must subscribe again.
void SdkProxy::UseClient(std::shared_ptr<Common::ISdkProxyClient> client) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.instance = std::make_unique<SdkProxy>(std::move(client));
}

void SdkProxy::ResetState() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.instance.reset();
}

// Subscribes to the client's events once, for the life of the facade. A client event without a
// line here never reaches the game, and with a null client the accessors still work, so
// subscribing needs no check.
SdkProxy::SdkProxy(std::shared_ptr<Common::ISdkProxyClient> client) : _client(std::move(client)) {
  if (!_client) return;
  Common::ISdkProxyClient& c = *_client;
  _relay.Forward(c.OnPaySuccess(), _onPaySuccess);
  _relay.Forward(c.OnPayFailure(), _onPayFailure);
  _relay.Forward(c.OnPayCanceled(), _onPayCanceled);
  _relay.Forward(c.OnExcodeSuccess(), _onExcodeSuccess);
  _relay.Forward(c.OnExcodeFailure(), _onExcodeFailure);
  _relay.Forward(c.OnExcodeCanceled(), _onExcodeCanceled);
  _relay.Forward(c.OnExitConfirm(), _onExitConfirm);
  _relay.Forward(c.OnExitCancel(), _onExitCancel);
  _relay.Forward(c.OnInitSuccess(), _onInitSuccess);
  _relay.Forward(c.OnLoginSuccess(), _onLoginSuccess);
  _relay.Forward(c.OnLoginFailure(), _onLoginFailure);
  _relay.Forward(c.OnLogout(), _onLogout);
  _relay.Forward(c.OnUserDataLoaded(), _onUserDataLoaded);
  _relay.Forward(c.OnUserDataUpdate(), _onUserDataUpdate);
  _relay.Forward(c.OnCheckSensitiveSuccess(), _onCheckSensitiveSuccess);
  _relay.Forward(c.OnCheckSensitiveFailure(), _onCheckSensitiveFailure);
}

SdkProxy::~SdkProxy() = default;

std::string SdkProxy::GetConfig() { return _client ? _client->GetConfig() : std::string(); }
std::string SdkProxy::GetChannel() { return _client ? _client->GetChannel() : std::string(); }

void SdkProxy::Pay(int payId, const std::string& payCode, const std::string& payName, int payPrice) {
  if (_client) _client->Pay(payId, payCode, payName, payPrice);
}
void SdkProxy::CheckPay(int payId, const std::string& payCode) {
  if (_client) _client->CheckPay(payId, payCode);
}
void SdkProxy::Exit() {
  if (_client) _client->Exit();
}
void SdkProxy::Login() {
  if (_client) _client->Login();
}
void SdkProxy::Logout() {
  if (_client) _client->Logout();
}
void SdkProxy::LoadUserData() {
  if (_client) _client->LoadUserData();
}
void SdkProxy::UpdateUserData(const std::string& data) {
  if (_client) _client->UpdateUserData(data);
}
void SdkProxy::ExCode() {
  if (_client) _client->ExCode();
}
void SdkProxy::ExCode(const std::string& code) {
  if (_client) _client->ExCode(code);
}
void SdkProxy::CheckSensitive(const std::string& word) {
  if (_client) _client->CheckSensitive(word);
}
// The fallback is a default-built PayPoint, so a caller can't tell a missing client from a client
// that answers with such a value.
PayPoint SdkProxy::GetPayPoint(int payId) { return _client ? _client->GetPayPoint(payId) : PayPoint{}; }
std::vector<PayPoint> SdkProxy::GetPayPoints() { return _client ? _client->GetPayPoints() : std::vector<PayPoint>{}; }
// The caller's own default comes back here, not an empty string as in the other text getters.
std::string SdkProxy::GetAppInfo(const std::string& k, const std::string& defVal) {
  return _client ? _client->GetAppInfo(k, defVal) : defVal;
}
void SdkProxy::OnMoreGames() {
  if (_client) _client->OnMoreGames();
}
std::string SdkProxy::GetAppName() { return _client ? _client->GetAppName() : std::string(); }
std::string SdkProxy::GetPackageName() { return _client ? _client->GetPackageName() : std::string(); }
std::string SdkProxy::GetVersionName() { return _client ? _client->GetVersionName() : std::string(); }
int SdkProxy::GetVersionCode() { return _client ? _client->GetVersionCode() : 0; }
void SdkProxy::LogEvent(const std::string& name, const std::string& data) {
  if (_client) _client->LogEvent(name, data);
}
void SdkProxy::ShowToast(const std::string& msg, int duration) {
  if (_client) _client->ShowToast(msg, duration);
}
void SdkProxy::SetFloatAdPosition(int position) {
  if (_client) _client->SetFloatAdPosition(position);
}
void SdkProxy::ShowFloatAd(int position) {
  if (_client) _client->ShowFloatAd(position);
}
void SdkProxy::HideFloatAd() {
  if (_client) _client->HideFloatAd();
}
// The && stops at a null client, which reads as false.
bool SdkProxy::IsStartFromGameCenter() { return _client && _client->IsStartFromGameCenter(); }
void SdkProxy::StartFromGameCenter() {
  if (_client) _client->StartFromGameCenter();
}

}  // namespace MyApp::Api
