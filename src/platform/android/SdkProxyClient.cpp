/*
 * Turns the game's requests into static Java calls and the SDK's results into C++ events. Plain
 * queries return their value directly, while requests answered later pass a fresh listener object.
 * That listener finds the current client through Instance() and calls its matching callback, which
 * raises the event with that client as sender, so the answer may reach a newer client than the one
 * that asked. The current client and the last pay id are shared by the whole process behind one
 * mutex. A purchase also leaves a PendingPurchase record, written before the Java call and cleared
 * by any pay result.
 */
#include "platform/android/SdkProxyClient.h"

#include <charconv>
#include <mutex>

#include "engine/java/Jvm.h"
#include "engine/log/Log.h"
#include "platform/android/ListenerProxies.h"
#include "platform/common/PendingPurchase.h"

namespace MyApp::Android {
namespace {

using Engine::Java::Jvm;
using Engine::Java::Object;

// The mutex guards both other fields. The pointer is weak so that this process-wide state never
// keeps a client alive after its owners have dropped it.
struct State {
  std::mutex mutex;
  std::weak_ptr<SdkProxyClient> instance;
  int payId = 0;
};

// Built on first use, which C++ makes thread-safe, so it does not depend on the order in which
// globals are initialised.
State& S() {
  static State state;
  return state;
}

const Api::EventArgs& None() { return Api::EventArgs::Empty; }

}  // namespace

// The last client made wins: an earlier one can live on with its owners and still send requests,
// but listeners no longer deliver to it.
std::shared_ptr<SdkProxyClient> SdkProxyClient::Create() {
  auto client = std::make_shared<SdkProxyClient>();
  std::lock_guard lock(S().mutex);
  S().instance = client;
  return client;
}

std::shared_ptr<SdkProxyClient> SdkProxyClient::Instance() {
  std::lock_guard lock(S().mutex);
  return S().instance.lock();
}

int SdkProxyClient::PayId() {
  std::lock_guard lock(S().mutex);
  return S().payId;
}

// Forgets the client without destroying it, and leaves any PendingPurchase record in place.
void SdkProxyClient::ResetState() {
  std::lock_guard lock(S().mutex);
  S().instance.reset();
  S().payId = 0;
}

SdkProxyClient::SdkProxyClient() = default;

std::string SdkProxyClient::GetConfig() {
  std::string config = _java.Sdk().CallStatic<std::string>("getConfig");
  // The bridge has logged the failure; the config reader wants an object either way.
  if (Jvm::LastCallFailed()) return "{}";
  return config;
}

std::string SdkProxyClient::GetChannel() { return _java.Sdk().CallStatic<std::string>("getChannel"); }

// The record and the pay id are set before Java is called, because a result clears the record.
// Written afterwards, it could outlive a result that had already arrived.
void SdkProxyClient::Pay(int payId, const std::string& payCode, const std::string& payName, int payPrice) {
  Common::PendingPurchase::Write(payId, payCode, payName);
  {
    // The lock ends with this block, before the Java call. The mutex is not recursive, so a
    // callback arriving on this thread during the call would deadlock in Instance() if it were
    // still held.
    std::lock_guard lock(S().mutex);
    S().payId = payId;
  }
  _java.Sdk().CallStatic("pay", _java.activity, std::to_string(payId), payCode, payName, payPrice,
                       OnPayListener::Create());
}

// Leaves PayId() and the pending record as they are, but its result comes through the pay listener
// and so clears the record and raises the pay events.
void SdkProxyClient::CheckPay(int payId, const std::string& payCode) {
  _java.Sdk().CallStatic("check_pay", _java.activity, std::to_string(payId), payCode, OnPayListener::Create());
}

void SdkProxyClient::Exit() { _java.Sdk().CallStatic("onExit", _java.activity, OnExitListener::Create()); }
void SdkProxyClient::Login() { _java.Sdk().CallStatic("login", _java.activity, OnLoginListener::Create()); }
void SdkProxyClient::Logout() { _java.Sdk().CallStatic("logout", _java.activity, OnLoginListener::Create()); }
void SdkProxyClient::LoadUserData() {
  _java.Sdk().CallStatic("loadUserData", _java.activity, OnLoginListener::Create());
}
void SdkProxyClient::UpdateUserData(const std::string& data) {
  _java.Sdk().CallStatic("updateUserData", _java.activity, data, OnLoginListener::Create());
}
void SdkProxyClient::ExCode() { _java.Sdk().CallStatic("excode", _java.activity, OnExcodeListener::Create()); }
void SdkProxyClient::ExCode(const std::string& code) {
  _java.Sdk().CallStatic("excode", _java.activity, code, OnExcodeListener::Create());
}
void SdkProxyClient::CheckSensitive(const std::string& word) {
  _java.Sdk().CallStatic("checkSensitive", _java.activity, word, OnCheckSensitiveListener::Create());
}

Api::PayPoint SdkProxyClient::ToPayPoint(const Object& point) {
  Api::PayPoint p;
  // A null Java object becomes a default PayPoint, for which IsEmpty() is true, so callers test
  // that rather than a pointer.
  if (point.IsNull()) return p;
  p.id = point.Call<int>("getId");
  p.code = point.Call<std::string>("getCode");
  p.name = point.Call<std::string>("getName");
  p.price = point.Call<int>("getPrice");
  p.localizedPrice = point.Call<float>("getLocalizedPrice");
  p.localizedPriceString = point.Call<std::string>("getLocalizedPriceString");
  p.isoCurrencyCode = point.Call<std::string>("getIsoCurrencyCode");
  p.desc = point.Call<std::string>("getDesc");
  p.localizedName = point.Call<std::string>("getLocalizedName");
  p.localizedDesc = point.Call<std::string>("getLocalizedDesc");
  return p;
}

Api::PayPoint SdkProxyClient::GetPayPoint(int payId) {
  return ToPayPoint(_java.Sdk().CallStaticObject("getPayPoint", SdkType("PayPoint"), std::to_string(payId)));
}

std::vector<Api::PayPoint> SdkProxyClient::GetPayPoints() {
  // An array type is named by its JNI descriptor, with the leading "[L" and closing ";", unlike
  // the single element type below.
  const Object array = _java.Sdk().CallStaticObject("getPayPoints", "[Lcom/myapp/sdkproxy/PayPoint;");
  std::vector<Api::PayPoint> points;
  for (const Object& element : array.Elements(SdkType("PayPoint"))) points.push_back(ToPayPoint(element));
  return points;
}

std::string SdkProxyClient::GetAppInfo(const std::string& k, const std::string& defVal) {
  std::string value = _java.Sdk().CallStatic<std::string>("getAppInfo", ".", k);
  // An entry that exists but is empty cannot be told from a missing one: both give defVal.
  return value.empty() ? defVal : value;
}

void SdkProxyClient::OnMoreGames() { _java.Sdk().CallStatic("onMoreGame", _java.activity); }
std::string SdkProxyClient::GetAppName() { return _java.Sdk().CallStatic<std::string>("getAppName"); }
std::string SdkProxyClient::GetPackageName() { return _java.Sdk().CallStatic<std::string>("getPackageName"); }
std::string SdkProxyClient::GetVersionName() { return _java.Sdk().CallStatic<std::string>("getAppVersionName"); }

int SdkProxyClient::GetVersionCode() {
  const std::string text = _java.Sdk().CallStatic<std::string>("getAppVersionCode");
  // Leaves before parsing, so a failed call does not also log the warning below.
  if (Jvm::LastCallFailed()) return 0;
  int code = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, code);
  // The whole text must be a number. "42" gives 42; "1.2" stops at the dot, so ptr is short of
  // end; "" and "3000000000" set ec, the latter because it overflows a 32-bit int. All three of
  // these give 0.
  if (ec != std::errc() || ptr != end) {
    Engine::Log::Warn("sdk: app version code \"{}\" is not a decimal int; 0 used", text);
    return 0;
  }
  return code;
}

void SdkProxyClient::LogEvent(const std::string& name, const std::string& data) {
  _java.Sdk().CallStatic("logEvent", name, data);
}
void SdkProxyClient::ShowToast(const std::string& msg, int duration) {
  _java.Sdk().CallStatic("showToast", _java.activity, msg, duration);
}
// Setting the position also shows the ad, as both go through the same Java call.
void SdkProxyClient::SetFloatAdPosition(int position) { ShowFloatAd(position); }
void SdkProxyClient::ShowFloatAd(int position) { _java.Sdk().CallStatic("showFloatAd", _java.activity, position); }
void SdkProxyClient::HideFloatAd() { _java.Sdk().CallStatic("hideFloatAd", _java.activity); }
bool SdkProxyClient::IsStartFromGameCenter() { return _java.Sdk().CallStatic<bool>("isStartFromGameCenter"); }
void SdkProxyClient::StartFromGameCenter() { _java.Sdk().CallStatic("startFromGameCenter", _java.activity); }

// ---- callbacks ----

void SdkProxyClient::onInitSuccess() { _onInitSuccess.Raise(this, None()); }
void SdkProxyClient::onInitFailure(int, const std::string&) {}
void SdkProxyClient::onExitConfirm() { _onExitConfirm.Raise(this, None()); }
void SdkProxyClient::onExitCancel() { _onExitCancel.Raise(this, None()); }

void SdkProxyClient::onPaySuccess() {
  // Cleared before the event is raised, so that a handler which starts another Pay at once does
  // not have its new record erased. The failure and cancel callbacks keep the same order.
  Common::PendingPurchase::Clear();
  _onPaySuccess.Raise(this, None());
}
void SdkProxyClient::onPayFailure(int code, const std::string& msg) {
  Common::PendingPurchase::Clear();
  Api::FailedEventArgs e;
  e.Code = code;
  e.Message = msg;
  _onPayFailure.Raise(this, e);
}
void SdkProxyClient::onPayCanceled() {
  Common::PendingPurchase::Clear();
  _onPayCanceled.Raise(this, None());
}

void SdkProxyClient::onExcodeSuccess(const std::string& json) {
  Api::SuccessEventArgs e;
  e.Message = json;
  _onExcodeSuccess.Raise(this, e);
}
// The SDK gives no code here, so Code stays 0; the same holds for a login failure.
void SdkProxyClient::onExcodeFailure(const std::string& msg) {
  Api::FailedEventArgs e;
  e.Message = msg;
  _onExcodeFailure.Raise(this, e);
}
void SdkProxyClient::onExcodeCanceled() { _onExcodeCanceled.Raise(this, None()); }

void SdkProxyClient::onCheckSenstiveSuccess() { _onCheckSensitiveSuccess.Raise(this, None()); }
void SdkProxyClient::onCheckSensitiveFailure(int code, const std::string& msg) {
  Api::FailedEventArgs e;
  e.Code = code;
  e.Message = msg;
  _onCheckSensitiveFailure.Raise(this, e);
}

void SdkProxyClient::onLoginSuccess(const std::string& json) {
  Api::LoginEventArgs e;
  e.Message = json;
  _onLoginSuccess.Raise(this, e);
}
void SdkProxyClient::onLoginFailure(const std::string& msg) {
  Api::FailedEventArgs e;
  e.Message = msg;
  _onLoginFailure.Raise(this, e);
}
void SdkProxyClient::onLogout() { _onLogout.Raise(this, None()); }
// User data travels in the login record: Message holds the text as received, unparsed, and Code
// stays 0.
void SdkProxyClient::onUserDataLoaded(const std::string& json) {
  Api::LoginEventArgs e;
  e.Message = json;
  _onUserDataLoaded.Raise(this, e);
}
void SdkProxyClient::onUserDataUpdate(const std::string& json) {
  Api::LoginEventArgs e;
  e.Message = json;
  _onUserDataUpdate.Raise(this, e);
}

}  // namespace MyApp::Android
